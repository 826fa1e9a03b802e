// Puts its object under the pointer each frame (a custom cursor, a drag preview) and hides the
// system cursor while it is active, so only the game's one shows.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class FollowMouse : public rt::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(rt::ComponentClass<FollowMouse>&) {}
};
