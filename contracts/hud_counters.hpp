// The counters panel of a level as the level's objects see it: a collected scroll marks its
// slot. The panel (`Menu_GUI`, in `menus/`) implements it and registers itself when it wakes.
#pragma once
#include "contracts/registered.hpp"
#include "runtime/core/component.hpp"

class HudCounters : public rt::Component, public Registered<HudCounters> {
public:
    // Marks slot 1, 2 or 3 as collected; other numbers change nothing.
    virtual void ScrollCollectAnim(int ID, bool noAnimation) = 0;
};
