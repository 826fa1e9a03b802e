#include "level_objects/istand_on_event.hpp"

#include "runtime/reflect/component_class.hpp"

// Registered so that platforms that react to weight can be found by name.
RT_REGISTER_INTERFACE(IStandOnEvent);

bool StandOn(rt::GameObject& ground, rt::GameObject* instigator) {
    for (rt::Component* c : ground.components())
        if (auto* standOn = dynamic_cast<IStandOnEvent*>(c)) {
            standOn->StandOnEvent(instigator);
            return true;
        }
    return false;
}
