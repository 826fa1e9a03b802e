// Tweens of interface values, which live on interface components rather than on the transform:
// a panel group's alpha, a picture's or a text's alpha, an image's fill amount, and an element's
// anchored position, one axis at a time or punched. Each tween belongs to the element's object,
// so it pauses while the element is hidden and ends with it.
//
//   rt::ui::moveAnchoredY(rt::Tweens::of(engine), panel, 0, 0.25f).realTime();
#pragma once
#include "runtime/math/vec.hpp"
#include "runtime/tween/tweens.hpp"

namespace rt {
class CanvasGroup;
class RectTransform;
class UiGraphic;
class UiImage;
}  // namespace rt

namespace rt::ui {

// A missing element gives an inactive handle, so callers may pass optional fields straight on.
Tween fadeGroup(Tweens& tweens, CanvasGroup* group, float to, float duration);
Tween fadeGraphic(Tweens& tweens, UiGraphic* graphic, float to, float duration);
Tween fillAmount(Tweens& tweens, UiImage* image, float to, float duration);
Tween moveAnchoredX(Tweens& tweens, RectTransform* rect, float to, float duration);
Tween moveAnchoredY(Tweens& tweens, RectTransform* rect, float to, float duration);
// Shakes the anchored position by `punch` canvas units and brings it back (see Tweens::punchVector).
Tween punchAnchored(Tweens& tweens, RectTransform* rect, Vec2 punch, float duration,
                    int vibrato = Tweens::kPunchVibrato, float elasticity = 1);

}  // namespace rt::ui
