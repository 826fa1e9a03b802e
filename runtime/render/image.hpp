// An RGBA8 picture in memory (straight alpha, rows top to bottom): the pixels of sprites,
// the software framebuffer and screenshots. Loading and saving go through SDL_image.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// How a picture is read between its texels: smooth for drawn art, nearest for pixel art.
enum class Sampling { Bilinear, Nearest };

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // (0, 0) is the top-left pixel, as in the image file.
    Rgba8 pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Rgba8 p) { pixels_[index(x, y)] = p; }
    void fill(Rgba8 p);
    Rgba8* data() { return pixels_.data(); }
    const Rgba8* data() const { return pixels_.data(); }
    // Four bytes a pixel, R G B A, row after row.
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    std::size_t byteSize() const { return pixels_.size() * 4; }
    bool operator==(const Image& o) const = default;

    // Pictures are decoded whole into memory: larger ones (after an SVG's raster scale) are
    // refused by name before anything is decoded. 4096 x 4096 is 64 MB of pixels.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    // An SVG's rasteriser time grows with its outline; more numbers than this in its shapes is
    // more than any sprite needs and would stall the loading.
    static constexpr std::size_t kMaxSvgNumbers = 10000;

    // False with a message naming the file when it cannot be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    // PNG (or any format SDL_image reads); nothing, with a message naming the file, on failure.
    static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
    // An SVG document rasterised so that its own size is multiplied by scale.
    static std::optional<Image> loadSvg(const std::string& path, float scale, std::string* error = nullptr);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace rt
