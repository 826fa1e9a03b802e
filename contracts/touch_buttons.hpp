// Whether the on-screen buttons show, for what offers a touch variant of itself (a sign shows
// the touch picture while they do). `TouchControls` (in `menus/`) derives from it; it is found
// by a search of the scene (`findObjectOfType<TouchButtons>`).
#pragma once
#include "runtime/core/component.hpp"

class TouchButtons : public rt::Component {
public:
    // Whether the buttons show now.
    bool shown = false;
};
