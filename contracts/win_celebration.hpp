// The win celebration as the player's win sequence sees it: one call plays it. The celebration
// (`PreWin`, in `menus/`) implements it and registers itself when it wakes.
#pragma once
#include "contracts/registered.hpp"
#include "runtime/core/component.hpp"

class WinCelebration : public rt::Component, public Registered<WinCelebration> {
public:
    virtual void celebrate() = 0;
};
