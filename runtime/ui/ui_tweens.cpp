/*
 * Builds tweens from a getter and a setter on one interface value, owned by the element's object.
 * The lambdas hold a Ref rather than the raw pointer and test it at each call, so a step after the
 * element is gone reads zero and writes nothing.
 */
#include "runtime/ui/ui_tweens.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_graphic.hpp"
#include "runtime/ui/ui_image.hpp"

namespace rt::ui {

// Changes only the alpha: UiSystem's hit test does not look at it, so a group faded to 0 still
// takes pointers unless its interactable or blocksRaycasts is switched off.
Tween fadeGroup(Tweens& tweens, CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    Ref<CanvasGroup> g = group;
    return tweens.value(&group->gameObject(), [g] { return g ? g->alpha : 0.0f; },
                        [g](float a) {
                            if (g) g->alpha = a;
                        },
                        to, duration);
}

Tween fadeGraphic(Tweens& tweens, UiGraphic* graphic, float to, float duration) {
    if (!graphic) return {};
    Ref<UiGraphic> g = graphic;
    return tweens.value(&graphic->gameObject(), [g] { return g ? g->color.a : 0.0f; },
                        [g](float a) {
                            if (g) g->color.a = a;
                        },
                        to, duration);
}

// On an image that a UiSlider uses as its fill, the slider's next refresh overwrites this value.
Tween fillAmount(Tweens& tweens, UiImage* image, float to, float duration) {
    if (!image) return {};
    Ref<UiImage> i = image;
    return tweens.value(&image->gameObject(), [i] { return i ? i->fillAmount : 0.0f; },
                        [i](float f) {
                            if (i) i->fillAmount = f;
                        },
                        to, duration);
}

namespace {

// Writes only the chosen axis (0 is x, anything else y), so an x and a y tween can run on one
// element together.
Tween moveAnchored(Tweens& tweens, RectTransform* rect, int axis, float to, float duration) {
    if (!rect) return {};
    Ref<RectTransform> r = rect;
    return tweens.value(&rect->gameObject(),
                        [r, axis] { return r ? (axis == 0 ? r->anchoredPosition.x : r->anchoredPosition.y) : 0.0f; },
                        [r, axis](float v) {
                            if (r) (axis == 0 ? r->anchoredPosition.x : r->anchoredPosition.y) = v;
                        },
                        to, duration);
}

}  // namespace

Tween moveAnchoredX(Tweens& tweens, RectTransform* rect, float to, float duration) {
    return moveAnchored(tweens, rect, 0, to, duration);
}

Tween moveAnchoredY(Tweens& tweens, RectTransform* rect, float to, float duration) {
    return moveAnchored(tweens, rect, 1, to, duration);
}

// Goes through a Vec3 with zero depth, which is dropped on writing. Both axes are set at each
// step, so a moveAnchored tween running on the same element would compete with it.
Tween punchAnchored(Tweens& tweens, RectTransform* rect, Vec2 punch, float duration, int vibrato, float elasticity) {
    if (!rect) return {};
    Ref<RectTransform> r = rect;
    return tweens.punchVector(
        &rect->gameObject(), [r] { return r ? Vec3(r->anchoredPosition.x, r->anchoredPosition.y, 0) : Vec3(); },
        [r](Vec3 v) {
            if (r) r->anchoredPosition = {v.x, v.y};
        },
        {punch.x, punch.y, 0}, duration, vibrato, elasticity);
}

}  // namespace rt::ui
