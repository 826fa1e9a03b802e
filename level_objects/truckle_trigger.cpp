/*
 * Polls a box each frame and turns what it finds into arrival and departure calls on the
 * controller. The detected flag holds the last reported state, so the controller hears about
 * changes only, not about every frame of contact.
 */
#include "level_objects/truckle_trigger.hpp"

#include "level_objects/simple_gravity_object.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"

void TruckleTrigger::start() {
    if (!truckleController)
        log().error("TruckleTrigger on '" + gameObject().path() + "': field 'truckleController' is empty; " +
                    "weight on this side moves nothing");
}

void TruckleTrigger::update() {
    rt::Physics* physics = engine().system<rt::Physics>();
    if (!physics || !truckleController) return;
    const rt::Vec3 p = transform().position();
    const rt::Vec2 centre{p.x + offset.x, p.y + offset.y};
    const PlayerCharacter* player = PlayerCharacter::current();
    // Weight: the player standing above the sensor (not one jumping through it), or a crate.
    bool occupied = false, crate = false;
    for (rt::Collider* c : physics->overlapBoxAll(centre, checkSize, 0, detectLayer)) {
        rt::GameObject& obj = c->gameObject();
        // A crate settles the result whatever else is in the box, so the search ends here.
        if (obj.getComponent<SimpleGravityObject>()) {
            occupied = crate = true;
            break;
        }
        // The collider must sit on the player's own object, and the height is compared with this
        // object's position, not with the offset centre of the box.
        if (player && &obj == &player->gameObject() && player->isGrounded() && player->transform().position().y > p.y)
            occupied = true;
    }
    // The crate flag travels with the arrival; it lets the controller move without a grounded
    // player.
    if (occupied && !detected) {
        truckleController->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, crate);
        detected = true;
    } else if (!occupied && detected) {
        truckleController->PlayerLeave();
        detected = false;
    }
}

RT_REGISTER_COMPONENT(TruckleTrigger);
