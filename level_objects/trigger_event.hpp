// The base of objects that react when the player walks into their trigger area: the player's
// trigger-entry step calls OnContactPlayer on every TriggerEvent of what it touches while it
// plays. The base does nothing; the traps and triggers that derive from it say what happens.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class TriggerEvent : public rt::Component {
public:
    virtual void OnContactPlayer() {}

    static void describe(rt::ComponentClass<TriggerEvent>& c) {
        c.op("OnContactPlayer", &TriggerEvent::contactByName);
    }

private:
    // By name (scripts, messages) it still reaches the derived class's own reaction.
    void contactByName() { OnContactPlayer(); }
};
