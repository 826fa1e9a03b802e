// Full-screen image effects: components on the main camera's object that the renderer asks,
// once per drawn frame and in component order, to draw the frame through their materials.
//
// How the frame is changed: the only image operation our shaders have is a displacement of the
// world image (a shake). Rather than drawing the world into a second picture and copying it
// back shifted, the renderer asks the effects first and then projects the world with the
// summed displacement, which works the same with every back end and costs nothing. So an
// effect sees the frame before the world is drawn; the interface and the overlays drawn in
// screen space are never displaced. An effect that does not blit, or blits a material of an
// unknown shader, leaves the image exactly as it was.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

template <class T>
class ComponentClass;
class EffectMaterial;

struct ImageEffectFrame {
    // Size of the drawing target in pixels.
    int width = 0;
    int height = 0;

    // Draws the frame through the material's shader; several blits stack (displacements add).
    void blit(const EffectMaterial& material);
    // Moves the world image by this many pixels (x right, y up, as screen points); shaders call it.
    void displace(Vec2 pixels) { displacement_ = displacement_ + pixels; }
    // Sum of the displacements so far, in pixels.
    Vec2 displacement() const { return displacement_; }
    int blits() const { return blits_; }

private:
    Vec2 displacement_;
    int blits_ = 0;
};

class ImageEffect : public Component {
public:
    // Called once per drawn frame while the effect is enabled on an active main camera object.
    // Not blitting leaves the frame unchanged.
    virtual void onRenderImage(ImageEffectFrame& frame) { (void)frame; }

    static void describe(ComponentClass<ImageEffect>& c);
};

}  // namespace rt
