// A zone that ends the level for a player that touches it (unless the player's god mode lets
// it through), and that may also remove enemies, or anything at all, that touch it.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class KillPlayerOnTouch : public rt::Component {
public:
    // Also remove whatever can be hurt that touches.
    bool killEnemies = false;
    // Remove every object that touches, the player's included.
    bool killAnything = false;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<KillPlayerOnTouch>& c) {
        c.field("killEnemies", &KillPlayerOnTouch::killEnemies).field("killAnything", &KillPlayerOnTouch::killAnything);
    }
};
