// What a drawing back end does: clear, fill and texture convex polygons given in pixels of
// its target (origin top-left, y down, as in images and SDL), and read the frame back. The
// renderer does all ordering and the world-to-pixel projection; back ends only rasterise.
#pragma once
#include <optional>
#include <string>

#include "runtime/math/color.hpp"
#include "runtime/render/image.hpp"

namespace rt {

struct DrawItem;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void resize(int width, int height) = 0;
    virtual void beginFrame(Color clear) = 0;
    // `item.points` are already in target pixels (top-left origin).
    virtual void draw(const DrawItem& item) = 0;
    virtual void endFrame() {}
    // The last finished frame; nothing (with a reason) when the back end cannot read it.
    virtual std::optional<Image> readPixels(std::string* error = nullptr) = 0;
    // False once the last frame can no longer be read back (a window shows its frame and
    // forgets it): it must be drawn again first.
    virtual bool frameReadable() const { return true; }
    // Short name for logs ("software", "sdl").
    virtual const char* name() const = 0;
};

}  // namespace rt
