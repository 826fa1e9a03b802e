/*
 * Only registers the two markers; they have no behaviour to implement.
 */
#include "level_objects/item_markers.hpp"

RT_REGISTER_COMPONENT(Coin);
RT_REGISTER_COMPONENT(ItemGodStar);
