/*
 * Renders texts to pictures through two caches: open fonts by file and size, and finished pictures
 * by everything that shapes them. render() looks for a picture first and opens a font only on a
 * miss. A use counter, raised by each non-empty request, orders the pictures by age for eviction.
 */
#include "runtime/ui/ui_fonts.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/log/log.hpp"

namespace rt {

namespace {

// SDL_ttf is process-wide; it is opened once and left open for any other user of it.
bool ttfReady(Log& log) {
    // Evaluated once per process, so a failed start is not tried again; the flag below keeps its
    // error to a single report.
    static const bool ok = TTF_WasInit() > 0 || TTF_Init() == 0;
    static bool reported = false;
    if (!ok && !reported) {
        reported = true;
        log.error(std::string("interface texts: SDL_ttf could not start: ") + TTF_GetError());
    }
    return ok;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
Uint8 channel(float v) {
    if (v <= 0) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

}  // namespace

UiFonts::UiFonts(Log& log) : log_(log) {}

UiFonts::~UiFonts() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void UiFonts::setFontFiles(std::string regular, std::string bold) {
    regular_ = std::move(regular);
    bold_ = std::move(bold);
    // The text key holds only the bold flag, not the file, so old pictures would be returned for
    // the new faces. Open fonts are keyed by file and can stay.
    texts_.clear();
}

TTF_Font* UiFonts::font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A file that failed once at any size is not tried again at sizes not yet open.
    if (reported_.count(file)) return nullptr;
    if (!ttfReady(log_)) return nullptr;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        // Once per file: a missing font would otherwise flood the log every frame.
        reported_.insert(file);
        log_.error("interface texts: cannot open the font file '" + file + "' (" + TTF_GetError() +
                   "); texts using it are not drawn");
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

std::shared_ptr<const Image> UiFonts::render(const std::string& text, int pixelSize, bool bold, Color color,
                                             int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Alpha is left out of the key, so a fading text reuses one picture instead of rendering a new
    // one per step.
    Color opaque = color;
    opaque.a = 1;
    TextKey key{text, pixelSize, bold, opaque.toArgb(), wrapWidth, align};
    ++uses_;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUse = uses_;
        // This may be a remembered failure, in which case the image is null.
        return it->second.image;
    }
    if (texts_.size() >= kMaxCachedTexts) dropLeastRecentlyUsed();

    TTF_Font* f = font(fontFile(bold), pixelSize);
    if (!f) return nullptr;
    // Alignment is a setting of the font object, which texts of the same file and size share, so
    // it is set before each rendering.
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color fg{channel(color.r), channel(color.g), channel(color.b), 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!surface) {
        log_.error("interface texts: cannot render \"" + text + "\" with '" + fontFile(bold) + "': " + TTF_GetError());
        // The failure is cached too, so the same text is neither retried nor logged each frame
        // while the entry lasts.
        texts_[key] = {nullptr, uses_};
        return nullptr;
    }
    // Fixes the byte order to R, G, B, A, four bytes a pixel, as the row copy below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log_.error(std::string("interface texts: cannot convert a rendered text: ") + SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    std::shared_ptr<const Image> result = image;
    texts_[key] = {result, uses_};
    return result;
}

// Finds the median last use and erases what is older. With 256 entries the median is at index 128
// of the sorted uses, so 128 go and 128 stay. The cache must not be empty, as the median is read
// unconditionally. Pictures still held by callers outlive their entry.
void UiFonts::dropLeastRecentlyUsed() {
    std::vector<std::uint64_t> uses;
    uses.reserve(texts_.size());
    for (const auto& [key, t] : texts_) uses.push_back(t.lastUse);
    auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const std::uint64_t keepFrom = *middle;
    std::erase_if(texts_, [keepFrom](const auto& entry) { return entry.second.lastUse < keepFrom; });
}

}  // namespace rt
