#include "runtime/render/image.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <cmath>
#include <fstream>
#include <sstream>
#include <cstring>
#include <memory>

#include "runtime/math/limits.hpp"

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

// "" when a picture of w x h pixels may be decoded, otherwise why not.
std::string sizeProblem(double w, double h) {
    if (!(w <= Image::kMaxSide && h <= Image::kMaxSide && w * h <= static_cast<double>(Image::kMaxPixels))) {
        std::ostringstream s;
        s << "the picture is " << std::llround(std::min(w, 1e12)) << "x" << std::llround(std::min(h, 1e12))
          << " pixels, more than a sprite may have (" << Image::kMaxSide << " a side, "
          << Image::kMaxPixels << " in all)";
        return s.str();
    }
    return {};
}

// The value of attribute `name` in the tag text, if present.
std::optional<std::string> attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=";
    for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        // A whole attribute name: preceded by white space.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t q = at + key.size();
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) return std::nullopt;
        return tag.substr(q + 1, end - q - 1);
    }
    return std::nullopt;
}

// A length in pixels at 96 per inch, as the SVG reader sizes documents; nothing for
// percentages and units it does not size by.
std::optional<double> pixelLength(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    static const std::pair<const char*, double> units[] = {{"", 1},      {"px", 1},       {"pt", 96.0 / 72},
                                                          {"pc", 16},   {"in", 96},      {"cm", 96 / 2.54},
                                                          {"mm", 9.6 / 2.54}};
    for (const auto& [u, k] : units)
        if (unit == u) return v * k;
    return std::nullopt;
}

// The size an SVG document asks for, read from its root element before it is rasterised, and
// the count of numbers in it (a measure of its outlines). Empty with `why` when it cannot be told.
struct SvgFacts {
    double width = 0, height = 0;
    std::size_t numbers = 0;
};
std::optional<SvgFacts> svgFacts(const std::string& text, std::size_t open, std::string& why) {
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) {
        why = "not a valid SVG document (the <svg> element does not close)";
        return std::nullopt;
    }
    const std::string tag = text.substr(open, close - open);
    SvgFacts f;
    double pw = -1, ph = -1;
    if (auto w = attribute(tag, "width")) pw = pixelLength(*w).value_or(-1);
    if (auto h = attribute(tag, "height")) ph = pixelLength(*h).value_or(-1);
    if (pw < 0 || ph < 0) {
        if (auto vb = attribute(tag, "viewBox")) {
            std::string numbers = *vb;
            std::replace(numbers.begin(), numbers.end(), ',', ' ');
            std::istringstream in(numbers);
            double x = 0, y = 0, vw = -1, vh = -1;
            if (in >> x >> y >> vw >> vh) {
                if (pw < 0) pw = vw;
                if (ph < 0) ph = vh;
            }
        }
    }
    if (!(pw >= 0) || !(ph >= 0) || !std::isfinite(pw) || !std::isfinite(ph)) {
        why = "the SVG document gives no width and height in pixels (nor a viewBox) to size it by";
        return std::nullopt;
    }
    f.width = pw;
    f.height = ph;
    bool inNumber = false;
    for (std::size_t i = close; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (digit && !inNumber) ++f.numbers;
        inNumber = digit || (inNumber && (text[i] == '.' || text[i] == 'e' || text[i] == 'E'));
    }
    return f;
}

// The width and height of a PNG from its header, before it is decoded.
std::optional<std::pair<double, double>> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be = [&](int at) {
        return (static_cast<std::uint32_t>(h[at]) << 24) | (static_cast<std::uint32_t>(h[at + 1]) << 16) |
               (static_cast<std::uint32_t>(h[at + 2]) << 8) | static_cast<std::uint32_t>(h[at + 3]);
    };
    return std::make_pair(static_cast<double>(be(16)), static_cast<double>(be(20)));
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
    if (auto size = pngSize(path)) {
        if (std::string why = sizeProblem(size->first, size->second); !why.empty()) {
            SDL_RWclose(rw);
            setError(error, path + ": " + why);
            return std::nullopt;
        }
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
    std::string why;
    auto facts = svgFacts(text, open, why);
    if (!facts) {
        setError(error, path + ": " + why);
        return std::nullopt;
    }
    if (!(facts->width > 0 && facts->height > 0)) {
        // Said here: the SVG reader, given such a document, fails and loses the memory of what it read.
        setError(error, path + ": not a valid SVG document (it has no size)");
        return std::nullopt;
    }
    const double scaled = static_cast<double>(scale);
    if (std::string big = sizeProblem(facts->width * scaled, facts->height * scaled); !big.empty()) {
        setError(error, path + ": " + big + (scale != 1.0f ? " at rasterScale " + numberText(scale) : std::string()));
        return std::nullopt;
    }
    if (facts->numbers > Image::kMaxSvgNumbers) {
        setError(error, path + ": the SVG document holds " + std::to_string(facts->numbers) +
                            " numbers, more than a sprite may have (" + std::to_string(Image::kMaxSvgNumbers) +
                            "); simplify its outlines");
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
