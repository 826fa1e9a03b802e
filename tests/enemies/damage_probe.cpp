/*
 * Registers the DamageProbe component declared by the fixture header with the runtime.
 */
#include "tests/enemies/damage_fixture.hpp"

RT_REGISTER_COMPONENT(DamageProbe);
