// The drawing back end of a window: an SDL_Renderer, with one texture per picture (cached
// while the picture lives) and SDL_RenderGeometry for rotated and mirrored quads. Made by
// rt::Window::createBackend().
#pragma once
#include <map>
#include <memory>

#include "runtime/render/render_backend.hpp"

struct SDL_Texture;

namespace rt {

struct SdlDisplay;

class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(std::shared_ptr<SdlDisplay> display);
    ~SdlBackend() override;

    int width() const override;
    int height() const override;
    void resize(int width, int height) override;
    void beginFrame(Color clear) override;
    void draw(const DrawItem& item) override;
    std::optional<Image> readPixels(std::string* error = nullptr) override;
    const char* name() const override { return "sdl"; }

    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* textureFor(const std::shared_ptr<const Image>& image);
    void dropExpiredTextures();

    std::shared_ptr<SdlDisplay> display_;
    std::map<const Image*, CachedTexture> textures_;
};

}  // namespace rt
