// Easing curves for tweens: each maps the linear progress 0..1 of a tween to the fraction of the
// way from its start value to its end value. The Back and Elastic curves overshoot (leave 0..1)
// on purpose; every curve gives 0 at 0 and 1 at 1.
#pragma once
#include "runtime/reflect/field_traits.hpp"

namespace rt {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The eased fraction for progress t; t is clamped to 0..1 first.
float evaluateEase(Ease ease, float t);

}  // namespace rt

// Components may hold an Ease as a tuning value and name it in data ("OutQuad").
RT_ENUM_NAMES(rt::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InSine",
              "OutSine", "InOutSine", "InBack", "OutBack", "OutBounce", "OutElastic");
