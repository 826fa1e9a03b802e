// The banner overlay of enemy waves as cameras and enemy waves see it: a "warning" banner while
// the view shows where enemies come from, a "clean" banner once a wave is wiped out. The overlay
// (`GroupEnemySystemUI`, in `menus/`) implements it and registers itself when it starts.
#pragma once
#include "contracts/registered.hpp"
#include "runtime/core/component.hpp"

class WaveBanner : public rt::Component, public Registered<WaveBanner> {
public:
    virtual void ShowWarning(bool show) = 0;
    // Shows the clean banner; both banners go 2 s later.
    virtual void ShowClean() = 0;
};
