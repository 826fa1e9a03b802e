// The on-screen control panel as the level's objects and bosses see it: a sign turns the button
// it teaches on or off, a cinematic stops the run the buttons hold. The panel
// (`ControllerInput`, in `menus/`) implements it and registers itself when it wakes.
#pragma once
#include "contracts/registered.hpp"
#include "runtime/core/component.hpp"

class OnScreenControls : public rt::Component, public Registered<OnScreenControls> {
public:
    // Lets go of the run as if the held arrow were released.
    virtual void StopMove() = 0;
    virtual void TurnJump(bool isOn) = 0;
    virtual void TurnRange(bool isOn) = 0;
};
