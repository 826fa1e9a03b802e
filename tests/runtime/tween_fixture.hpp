// A world with the tween system and one object for the tween tests; frames are 1/60 s, so 60
// frames make one second.
#pragma once
#include <gtest/gtest.h>

#include "runtime/core/engine.hpp"
#include "runtime/tween/tweens.hpp"

namespace rt::tween_test {

struct TweenFixture : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};
    Tweens& tweens = Tweens::of(engine);
    GameObject* obj = engine.createObject("Box");

    float x() const { return obj->transform().position().x; }
    void frames(int n) { engine.runFrames(n); }
};

}  // namespace rt::tween_test
