/*
 * Passes the frame to the material's shader to be displaced, and counts the blit only if there is
 * one.
 */
#include "runtime/render/image_effect.hpp"

#include "runtime/reflect/component_class.hpp"
#include "runtime/render/shader.hpp"

namespace rt {

void ImageEffectFrame::blit(const EffectMaterial& material) {
    if (!material.shader()) return;
    material.shader()->apply(material, *this);
    ++blits_;
}

void ImageEffect::describe(ComponentClass<ImageEffect>&) {}

}  // namespace rt
