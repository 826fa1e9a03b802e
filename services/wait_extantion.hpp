// The delayed action: runs an action on behalf of a component after a delay of real time, so
// that it still fires while the game is paused. The wait belongs to the component and ends
// with its other routines, in which case the action never runs.
#pragma once
#include <functional>

#include "runtime/core/component.hpp"

class WaitExtantion {
public:
    static rt::RoutineHandle Wait(rt::Component* mono, float delay, std::function<void()> action);
};
