// A marker that opens the picture tutorial with its picture when the player walks into it, once:
// it switches its own trigger off.
#pragma once
#include <memory>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"

class TutorialFlag : public rt::Component {
public:
    std::shared_ptr<rt::Sprite> tutorialSprite;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<TutorialFlag>& c) {
        c.field("tutorialSprite", &TutorialFlag::tutorialSprite);
    }
};
