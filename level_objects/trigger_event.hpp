// The base of objects that react when the player enters their trigger area: the player's
// trigger entry calls OnContactPlayer on every TriggerEvent of what it touches while playing.
// The base does nothing; each kind of trigger overrides it.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class TriggerEvent : public rt::Component {
public:
    virtual void OnContactPlayer() {}

    static void describe(rt::ComponentClass<TriggerEvent>& c) {
        // Calls by name reach the override: the operation calls through the virtual.
        c.op("OnContactPlayer", &TriggerEvent::contactByName);
    }

private:
    void contactByName() { OnContactPlayer(); }
};
