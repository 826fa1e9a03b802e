#include "level_objects/istand_on_event.hpp"

#include "runtime/reflect/component_class.hpp"

// Registered so that platforms that react to weight can be found by name.
RT_REGISTER_INTERFACE(IStandOnEvent);
