// A picture (or, without a sprite, a plain coloured rectangle) stretched over its element,
// optionally filled only in part: health bars, cool-down meters, loading bars.
#pragma once
#include <memory>

#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_graphic.hpp"

namespace rt {

enum class UiFillMethod { Horizontal, Vertical };

class UiImage : public UiGraphic {
public:
    std::shared_ptr<Sprite> sprite;
    // Share of the rectangle shown, from the left (horizontal) or from the bottom (vertical).
    float fillAmount = 1;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;

    void draw(Renderer& renderer, const Rect& screenRect, float pixelsPerUnit, float alpha) override;

    static void describe(ComponentClass<UiImage>& c);
};

}  // namespace rt

RT_ENUM_NAMES(rt::UiFillMethod, "Horizontal", "Vertical");
