#include "contracts/ilistener.hpp"

#include "runtime/reflect/component_class.hpp"

// Registered so that the controller and scripts can find listeners by name.
RT_REGISTER_INTERFACE(IListener);
