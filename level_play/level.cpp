/*
 * Registers Level with the runtime as a component class.
 */
#include "level_play/level.hpp"

RT_REGISTER_COMPONENT(Level);
