// The level play controller's notification rule: at the moment of the call, every component on
// an active scene object that implements IListener receives the one notification, in the order
// the scene search returns them. Listeners created by a listener during the round get nothing.
#pragma once
#include "contracts/ilistener.hpp"

namespace rt {
class Engine;
}

using ListenerCall = void (IListener::*)();

// Returns how many listeners were told.
int notifyListeners(rt::Engine& engine, ListenerCall call);
