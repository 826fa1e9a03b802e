// Fonts and rendered texts of the interface, through SDL_ttf. Each rendered text is kept as
// its own picture per (font, size, text, colour): a picture is never changed once drawn,
// because the window back end keeps a texture for it. A text shown frame after frame is
// rendered once; texts that change (a clock, a frame-time read-out) would pile up, so the
// cache keeps the most recently used ones and lets the rest go (their textures with them).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "runtime/math/color.hpp"
#include "runtime/render/image.hpp"

typedef struct _TTF_Font TTF_Font;

namespace rt {

class Log;

class UiFonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit UiFonts(Log& log);
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Where the two faces are read from (a different system, or a test of a missing file).
    void setFontFiles(std::string regular, std::string bold);
    const std::string& fontFile(bool bold) const { return bold ? bold_ : regular_; }

    // The text in white-on-clear scaled by the colour's RGB (alpha is applied when drawing),
    // lines broken at '\n' and wherever they would pass wrapWidth pixels (0: never), each line
    // placed by align (0 left, 1 centre, 2 right). None, with one error in the log per missing
    // font file, when the font cannot be opened; none for an empty text.
    std::shared_ptr<const Image> render(const std::string& text, int pixelSize, bool bold, Color color,
                                        int wrapWidth, int align);
    std::size_t cachedTexts() const { return texts_.size(); }
    // More texts than this and the least recently used half is dropped.
    static constexpr std::size_t kMaxCachedTexts = 256;

private:
    TTF_Font* font(const std::string& file, int pixelSize);

    Log& log_;
    std::string regular_ = kRegular;
    std::string bold_ = kBold;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    void dropLeastRecentlyUsed();

    using TextKey = std::tuple<std::string, int, bool, std::uint32_t, int, int>;
    struct CachedText {
        std::shared_ptr<const Image> image;
        std::uint64_t lastUse = 0;
    };
    std::map<TextKey, CachedText> texts_;
    std::uint64_t uses_ = 0;
};

}  // namespace rt
