#include "runtime/render/sdl_backend.hpp"

#include <algorithm>
#include <vector>

#include "runtime/render/draw_item.hpp"
#include "runtime/render/sdl_display.hpp"

namespace rt {

SdlDisplay::~SdlDisplay() {
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::makeTarget(int width, int height) {
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    targetWidth = std::max(1, width);
    targetHeight = std::max(1, height);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, targetWidth, targetHeight);
    return target != nullptr;
}

void SdlDisplay::present() {
    if (!renderer) return;
    if (target) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

SdlBackend::SdlBackend(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
    if (display_ && !display_->target && display_->renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(display_->renderer, &w, &h);
        display_->makeTarget(w, h);
    }
}

SdlBackend::~SdlBackend() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
}

int SdlBackend::width() const { return display_ ? display_->targetWidth : 0; }
int SdlBackend::height() const { return display_ ? display_->targetHeight : 0; }

void SdlBackend::resize(int w, int h) {
    if (display_ && (w != display_->targetWidth || h != display_->targetHeight)) display_->makeTarget(w, h);
}

void SdlBackend::dropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlBackend::textureFor(const std::shared_ptr<const Image>& image) {
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // A picture freed since and a new one at the same address must not share a texture.
        if (!it->second.image.expired()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* tex = SDL_CreateTexture(display_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image->width(), image->height());
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, image->bytes(), image->width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures_[image.get()] = {image, tex};
    return tex;
}

void SdlBackend::beginFrame(Color c) {
    if (!display_ || !display_->renderer) return;
    dropExpiredTextures();
    SDL_Renderer* r = display_->renderer;
    SDL_SetRenderTarget(r, display_->target);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void SdlBackend::draw(const DrawItem& item) {
    if (!display_ || !display_->renderer) return;
    const std::size_t n = item.points.size();
    if (n < 3 || item.color.a <= 0) return;
    SDL_Texture* tex = nullptr;
    float iw = 1, ih = 1;
    if (item.image) {
        if (item.image->empty() || item.uvs.size() != n) return;
        tex = textureFor(item.image);
        if (!tex) return;
        SDL_SetTextureScaleMode(tex, item.sampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        iw = static_cast<float>(item.image->width());
        ih = static_cast<float>(item.image->height());
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color col{byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a)};
    std::vector<SDL_Vertex> verts(n);
    for (std::size_t i = 0; i < n; ++i) {
        verts[i].position = {item.points[i].x, item.points[i].y};
        verts[i].color = col;
        verts[i].tex_coord = tex ? SDL_FPoint{item.uvs[i].x / iw, item.uvs[i].y / ih} : SDL_FPoint{0, 0};
    }
    std::vector<int> indices;
    indices.reserve((n - 2) * 3);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(display_->renderer, tex, verts.data(), static_cast<int>(n), indices.data(),
                       static_cast<int>(indices.size()));
}

std::optional<Image> SdlBackend::readPixels(std::string* error) {
    if (!display_ || !display_->renderer) {
        if (error) *error = "the window is closed";
        return std::nullopt;
    }
    Image img(display_->targetWidth, display_->targetHeight);
    SDL_Texture* previous = SDL_GetRenderTarget(display_->renderer);
    SDL_SetRenderTarget(display_->renderer, display_->target);
    const int rc = SDL_RenderReadPixels(display_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.width() * 4);
    SDL_SetRenderTarget(display_->renderer, previous);
    if (rc != 0) {
        if (error) *error = std::string("cannot read the frame back (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    return img;
}

}  // namespace rt
