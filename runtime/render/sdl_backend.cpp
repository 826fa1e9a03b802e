/*
 * Turns projected draw items into SDL calls on a renderer shared through SdlDisplay. A frame
 * starts in beginFrame(), which drops textures of dead images, re-reads the output size and
 * clears; draw() then looks up or uploads the item's texture and sends either a rectangle copy or
 * a triangle fan. The shared presented flag ties both types together: beginFrame() lowers it,
 * present() raises it, and readPixels() works only in between.
 */
#include "runtime/render/sdl_backend.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/render/draw_item.hpp"
#include "runtime/render/sdl_display.hpp"

namespace rt {

SdlDisplay::~SdlDisplay() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // The pointer is only tested here, as the window itself is already destroyed; a display that
    // never held a window leaves SDL's video reference count alone.
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::present() {
    if (!renderer) return;
    SDL_RenderPresent(renderer);
    presented = true;
}

namespace {

// Clamps first so the cast cannot overflow, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.5, cut to 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The first pixel whose centre lies at or right of (below) an edge: how the software back end
// decides coverage too, so neighbouring tiles meet without gaps or overlaps.
float pixelEdge(float v) { return std::ceil(v - 0.5f); }

}  // namespace

SdlBackend::SdlBackend(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
    resize(0, 0);
}

// The body runs before display_ is released, so the textures go while their renderer still exists;
// destroying the renderer first would free them too and leave these pointers dangling.
SdlBackend::~SdlBackend() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
}

int SdlBackend::width() const { return width_; }
int SdlBackend::height() const { return height_; }

void SdlBackend::resize(int, int) {
    // The drawing size is the window's own: frames go straight into its back buffer.
    if (!display_ || !display_->renderer) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_->renderer, &w, &h);
    // At least 1 each way, so a window reporting 0 still gives a usable size.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
}

void SdlBackend::dropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            // erase() returns the following entry, so the iterator advances by hand only when
            // nothing was removed.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlBackend::CachedTexture* SdlBackend::cachedFor(const std::shared_ptr<const Image>& image, Sampling sampling) {
    const SDL_ScaleMode mode = sampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    auto it = textures_.find(image.get());
    if (it != textures_.end() && it->second.image.expired()) {
        // A picture freed since and a new one at the same address must not share a texture.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    // Upload and opacity scan happen only when the entry is made, so both rely on the image's
    // pixels staying unchanged while it lives.
    if (it == textures_.end()) {
        SDL_Texture* tex = SDL_CreateTexture(display_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width(), image->height());
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, image->bytes(), image->width() * 4);
        CachedTexture t{image, tex};
        t.opaque = true;
        const Rgba8* px = image->data();
        const std::size_t count = static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
        // Stops at the first texel that is not fully opaque.
        for (std::size_t i = 0; i < count && t.opaque; ++i) t.opaque = px[i].a == 255;
        it = textures_.emplace(image.get(), t).first;
        ++texturesCreated_;
    }
    CachedTexture& t = it->second;
    // A new entry holds -1, which matches no mode, so its first use sets the scale mode.
    if (t.scaleMode != mode) {
        SDL_SetTextureScaleMode(t.texture, mode);
        t.scaleMode = mode;
    }
    return &t;
}

void SdlBackend::beginFrame(Color c) {
    if (!display_ || !display_->renderer) return;
    dropExpiredTextures();
    resize(0, 0);
    SDL_Renderer* r = display_->renderer;
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(r);
    // Flat items have no texture to carry a blend mode; they use the renderer's, so translucent
    // fills depend on this.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    display_->presented = false;
}

bool SdlBackend::drawAsRect(const DrawItem& item, SDL_Texture* tex) {
    if (item.points.size() != 4) return false;
    const auto& p = item.points;
    // Corners in order around an upright rectangle, starting on a horizontal or a vertical side.
    const bool horizontalFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    // False sends the item on to the triangle path in draw(); true means it is finished, even when
    // nothing was drawn.
    if (!horizontalFirst) return false;
    const Color& c = item.color;
    // Edges 10.4 and 12.6 become 10 and 13, covering pixels 10 to 12, whose centres lie between
    // them; a neighbour starting at 12.6 begins at 13.
    const float x0 = pixelEdge(std::min(p[0].x, p[1].x)), x1 = pixelEdge(std::max(p[0].x, p[1].x));
    const float y0 = pixelEdge(std::min(p[0].y, p[3].y)), y1 = pixelEdge(std::max(p[0].y, p[3].y));
    if (x1 <= x0 || y1 <= y0) return true;  // covers no pixel centre
    const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    if (!tex) {
        SDL_SetRenderDrawColor(display_->renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_RenderFillRect(display_->renderer, &dst);
        return true;
    }
    // Indexing four entries is valid because draw() has already matched the uv count to the point
    // count.
    const auto& uv = item.uvs;
    // The picture must be upright on the quad too (mirrored is fine, turned is not).
    if (!(uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x)) return false;
    const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
    const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
    const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                       static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    // Mirrored when position and picture run in opposite directions: x from 0 to 32 with u from 16
    // to 0 gives a negative product. If both run backwards the product is positive and no flip is
    // needed.
    if ((p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0) flip |= SDL_FLIP_VERTICAL;
    // The tint is stored in the texture, which other items share, so it is set before each copy.
    SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(tex, byte(c.a));
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(display_->renderer, tex, &src, &dst);
    else SDL_RenderCopyEx(display_->renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlBackend::draw(const DrawItem& item) {
    if (!display_ || !display_->renderer) return;
    const std::size_t n = item.points.size();
    if (n < 3 || item.color.a <= 0) return;
    SDL_Texture* tex = nullptr;
    float iw = 1, ih = 1;
    if (item.image) {
        if (item.image->empty() || item.uvs.size() != n) return;
        CachedTexture* cached = cachedFor(item.image, item.sampling);
        if (!cached) return;
        tex = cached->texture;
        // Blending is skipped only if both texels and item are opaque; a red, green or blue tint
        // does not matter, since it leaves alpha alone.
        const SDL_BlendMode blend = cached->opaque && item.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (cached->blendMode != blend) {
            SDL_SetTextureBlendMode(tex, blend);
            cached->blendMode = blend;
        }
        // Item uvs count texels while SDL_RenderGeometry expects 0 to 1: u = 48 in a picture 64
        // wide becomes 0.75. Flat items keep the divisor 1.
        iw = static_cast<float>(item.image->width());
        ih = static_cast<float>(item.image->height());
    }
    if (display_->softwareRenderer && drawAsRect(item, tex)) return;
    const SDL_Color col{byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a)};
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        vertices_[i].position = {item.points[i].x, item.points[i].y};
        vertices_[i].color = col;
        vertices_[i].tex_coord = tex ? SDL_FPoint{item.uvs[i].x / iw, item.uvs[i].y / ih} : SDL_FPoint{0, 0};
    }
    indices_.clear();
    // A fan around point 0, correct because items are convex: four points give triangles 0 1 2 and
    // 0 2 3, and n points give n - 2.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<int>(i));
        indices_.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(display_->renderer, tex, vertices_.data(), static_cast<int>(n), indices_.data(),
                       static_cast<int>(indices_.size()));
}

bool SdlBackend::frameReadable() const { return display_ && display_->renderer && !display_->presented; }

std::optional<Image> SdlBackend::readPixels(std::string* error) {
    if (!display_ || !display_->renderer) {
        if (error) *error = "the window is closed";
        return std::nullopt;
    }
    if (display_->presented) {
        if (error) *error = "the frame was shown already; draw it again to read it";
        return std::nullopt;
    }
    Image img(width_, height_);
    // Four bytes per pixel in R, G, B, A order, the same layout cachedFor() uploads, so no
    // conversion is needed.
    const int rc = SDL_RenderReadPixels(display_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.width() * 4);
    if (rc != 0) {
        if (error) *error = std::string("cannot read the frame back (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    return img;
}

}  // namespace rt
