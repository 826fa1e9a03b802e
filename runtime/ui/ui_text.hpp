// A text drawn in its element's rectangle: font size in canvas units (so it scales with the
// canvas), lines wrapped at the rectangle's width, aligned in nine ways.
#pragma once
#include <string>

#include "runtime/ui/ui_graphic.hpp"

namespace rt {

enum class UiTextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class UiText : public UiGraphic {
public:
    std::string text;
    float fontSize = 24;
    bool bold = false;
    UiTextAlignment alignment = UiTextAlignment::UpperLeft;

    UiText() { raycastTarget = false; }

    void draw(Renderer& renderer, const Rect& screenRect, float pixelsPerUnit, float alpha) override;

    static void describe(ComponentClass<UiText>& c);
};

}  // namespace rt

RT_ENUM_NAMES(rt::UiTextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
