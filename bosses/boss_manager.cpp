/*
 * Registers the bosses' common base as a component with the runtime.
 */
#include "bosses/boss_manager.hpp"

RT_REGISTER_COMPONENT(BossManager);
