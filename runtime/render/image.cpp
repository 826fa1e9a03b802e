#include "runtime/render/image.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <cstring>
#include <memory>

namespace rt {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::optional<Image> fromSurface(SDL_Surface* raw, const std::string& path, std::string* error) {
    SurfacePtr surface(raw);
    if (!surface) {
        setError(error, path + ": cannot read the image (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        setError(error, path + ": the image is empty");
        return std::nullopt;
    }
    // One fixed byte order (R, G, B, A in memory) whatever the file held.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        setError(error, path + ": cannot convert the image (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    Image img(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) {
        setError(error, path + ": cannot read the image pixels (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    auto* dst = reinterpret_cast<std::uint8_t*>(img.data());
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * row, src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    SDL_UnlockSurface(rgba.get());
    return img;
}

}  // namespace

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Image::fill(Rgba8 p) { std::fill(pixels_.begin(), pixels_.end(), p); }

bool Image::savePng(const std::string& path, std::string* error) const {
    if (empty()) {
        setError(error, path + ": nothing to save (the image is empty)");
        return false;
    }
    // SDL only reads from the buffer while saving; the cast does not lead to a write.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels_.data()), width_, height_, 32,
                                                    width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        setError(error, path + ": cannot prepare the image (" + SDL_GetError() + ")");
        return false;
    }
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
        setError(error, path + ": cannot write the PNG file (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        setError(error, path + ": cannot open the file (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    return fromSurface(IMG_Load_RW(rw, 1), path, error);
}

std::optional<Image> Image::loadSvg(const std::string& path, float scale, std::string* error) {
    if (!(scale > 0)) {
        setError(error, path + ": the raster scale must be above 0");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, path + ": cannot open the file");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The SVG reader is lenient and turns a truncated or foreign file into an empty or partial
    // picture without complaint; a document must at least open and close its svg element.
    const std::size_t open = text.find("<svg");
    if (open == std::string::npos || text.find("</svg>", open) == std::string::npos) {
        setError(error, path + ": not a valid SVG document (no complete <svg> element)");
        return std::nullopt;
    }
    auto rasterise = [&](int w, int h) -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        if (!rw) return nullptr;
        SDL_Surface* s = (w > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        return s;
    };
    // The document's own size comes from a first pass; the second rasterises at the scaled
    // size directly (scaling pixels afterwards would blur the edges).
    SurfacePtr natural(rasterise(0, 0));
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        setError(error, path + ": not a valid SVG document" +
                            (natural ? std::string(" (it has no size)") : " (" + std::string(SDL_GetError()) + ")"));
        return std::nullopt;
    }
    if (scale == 1.0f) return fromSurface(natural.release(), path, error);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->w) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->h) * scale)));
    return fromSurface(rasterise(w, h), path, error);
}

}  // namespace rt
