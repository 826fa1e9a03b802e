/*
 * Registers the component; its behaviour sits inline in the header.
 */
#include "level_objects/trigger_event.hpp"

RT_REGISTER_COMPONENT(TriggerEvent);
