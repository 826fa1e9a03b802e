// The drawing back end without a window: an RGBA framebuffer in memory. Used by headless
// runs, tests and screenshots. Pixel centres decide coverage (a shared edge is filled once),
// textures are sampled bilinear or nearest and blended "over" with straight alpha. The same
// calls give the same bytes, every time.
#pragma once
#include "runtime/render/render_backend.hpp"

namespace rt {

class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(int width = 1280, int height = 720);

    int width() const override { return frame_.width(); }
    int height() const override { return frame_.height(); }
    void resize(int width, int height) override;
    void beginFrame(Color clear) override;
    void draw(const DrawItem& item) override;
    std::optional<Image> readPixels(std::string* error = nullptr) override;
    const char* name() const override { return "software"; }

    // The framebuffer as drawn so far.
    const Image& frame() const { return frame_; }

private:
    Image frame_;
};

}  // namespace rt
