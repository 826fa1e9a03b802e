#include "contracts/ican_take_damage.hpp"

#include "runtime/reflect/component_class.hpp"

// Registered so that damage dealers can find what they may hurt by name.
RT_REGISTER_INTERFACE(ICanTakeDamage);
