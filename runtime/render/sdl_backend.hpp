// The drawing back end of a window: an SDL_Renderer, with one texture per picture (cached
// while the picture lives). Quads go through SDL_RenderGeometry, which SDL batches into one
// draw call per run of items sharing a texture; with SDL's software renderer upright quads
// are copied as rectangles instead, which its blitters do many times faster than triangles.
// Made by rt::Window::createBackend().
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "runtime/render/render_backend.hpp"

struct SDL_Texture;
struct SDL_Vertex;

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
    // Only until the frame is presented (the window's back buffer is undefined after that).
    std::optional<Image> readPixels(std::string* error = nullptr) override;
    bool frameReadable() const override;
    const char* name() const override { return "sdl"; }

    std::size_t cachedTextures() const { return textures_.size(); }
    // Textures made so far: a picture drawn again reuses its texture.
    std::size_t texturesCreated() const { return texturesCreated_; }

private:
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        // Set only when they change: the GL renderer binds the texture to set them, which
        // would end the batch of queued draws.
        int scaleMode = -1;
        int blendMode = -1;
        // Every texel fully opaque: drawn untinted it needs no blending, which spares the
        // renderer reading what lies beneath (SDL's software one then copies rows as they are).
        bool opaque = false;
    };
    CachedTexture* cachedFor(const std::shared_ptr<const Image>& image, Sampling sampling);
    void dropExpiredTextures();
    // Draws an upright textured or flat quad as a rectangle copy; false when it is not one.
    bool drawAsRect(const DrawItem& item, SDL_Texture* texture);

    std::shared_ptr<SdlDisplay> display_;
    std::map<const Image*, CachedTexture> textures_;
    std::size_t texturesCreated_ = 0;
    int width_ = 1;
    int height_ = 1;
    // Reused from item to item so that drawing allocates nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt
