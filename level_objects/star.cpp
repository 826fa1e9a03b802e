/*
 * Steps the object toward the player without overshooting, until the item is collected.
 */
#include "level_objects/star.hpp"

#include <algorithm>

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/time/time.hpp"

void Star::start() { item_ = gameObject().getComponent<ItemType>(); }

void Star::update() {
    if (item_ && item_->isCollected) {
        // Removes this component alone, leaving the coin's object in place.
        engine().destroy(this);
        return;
    }
    const PlayerCharacter* player = PlayerCharacter::current();
    if (!player) return;
    const rt::Vec3 at = transform().position();
    rt::Vec3 to = player->transform().position();
    // Depth is left out, so the object keeps its own z.
    to.z = at.z;
    const rt::Vec3 toward = to - at;
    const float distance = toward.length();
    // Already at the player; this also avoids a division by zero below.
    if (distance <= 0) return;
    const float step = std::min(distance, speed * time().deltaTime());
    transform().setPosition(at + toward * (step / distance));
}

RT_REGISTER_COMPONENT(Star);
