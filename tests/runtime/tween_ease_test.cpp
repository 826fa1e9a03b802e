// The easing curves: their ends, known points in between, clamping and overshoot.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/tween/ease.hpp"

namespace rt {
namespace {

// Checks evaluateEase at three levels: a table of single values, both ends of the curves with
// input beyond them, and a sweep in steps of a hundredth that tells overshooting curves from
// bounded ones. The tests share no state, so each can run alone.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, CurvesPassThroughTheirKnownPoints) {
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f)
            << "curve " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // The enum is walked by number, which relies on its values running without gaps from 0 to
    // OutElastic. A curve added after OutElastic would not be covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-6f) << "curve " << i;
        EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-6f) << "curve " << i;
        EXPECT_NEAR(evaluateEase(e, -3), 0, 1e-6f) << "curve " << i;
        EXPECT_NEAR(evaluateEase(e, 7), 1, 1e-6f) << "curve " << i;
    }
}

TEST(TweenEase, BackAndElasticOvershootTheOthersStayInside) {
    float maxOutBack = 0, maxElastic = 0, minInBack = 0;
    // Samples run from 0.01 to 0.99; the ends are left to the test above.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        maxOutBack = std::max(maxOutBack, evaluateEase(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, evaluateEase(Ease::OutElastic, t));
        minInBack = std::min(minInBack, evaluateEase(Ease::InBack, t));
        for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
            EXPECT_GE(evaluateEase(e, t), 0.0f);
            EXPECT_LE(evaluateEase(e, t), 1.0f);
        }
    }
    // InBack mirrors OutBack about the middle (the table has -0.0877 and 1.0877 at t = 0.5), so
    // their limits lie equally far outside 0 and 1.
    EXPECT_GT(maxOutBack, 1.09f);
    EXPECT_GT(maxElastic, 1.3f);
    EXPECT_LT(minInBack, -0.09f);
}

}  // namespace
}  // namespace rt
