#include "contracts/status_effects.hpp"

#include "runtime/reflect/component_class.hpp"

// Registered so that scripts and dealers can find what can be frozen, burnt or shocked by name.
RT_REGISTER_INTERFACE(ICanFreeze);
RT_REGISTER_INTERFACE(ICanBurn);
RT_REGISTER_INTERFACE(ICanShock);
