/*
 * The body is switched between kinematic (held) and dynamic (moved by physics) by the listener
 * calls. start records the spot that IOnRespawn returns to, and isFalling carries the state from
 * IOnStopMovingOn to IOnStopMovingOff. Without a body the three calls do nothing.
 */
#include "level_objects/falling_obj.hpp"

#include "runtime/log/log.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/quat.hpp"

void FallingObj::checkFields(std::vector<std::string>& problems) const {
    if (!rig && !gameObject().getComponent<rt::Body>()) problems.push_back("rig: the object has no Body");
}

void FallingObj::start() {
    const rt::Vec3 p = transform().position();
    originalPos = {p.x, p.y};
    if (!rig) rig = gameObject().getComponent<rt::Body>();
    if (!rig) log().error("FallingObj on \"" + gameObject().name() + "\": no Body");
}

void FallingObj::IOnRespawn() {
    if (!rig) return;
    rig->velocity = {};
    // Only x and y were recorded, so the current depth is kept.
    const float z = transform().position().z;
    transform().setPosition({originalPos.x, originalPos.y, z});
    transform().setRotation(rt::Quat::identity());
    // Switching the rotation lock on and off clears the spin it had.
    const bool fixed = rig->fixedRotation;
    rig->fixedRotation = true;
    rig->angularVelocity = 0;
    rig->fixedRotation = fixed;
    // It hangs until something releases it.
    rig->setKinematic(true);
}

void FallingObj::IOnStopMovingOn() {
    if (!rig) return;
    rig->setKinematic(true);
    // The speed has to be read before the next line clears it; any vertical movement counts,
    // upward as well.
    if (rig->velocity.y != 0) isFalling = true;
    rig->velocity = {};
}

void FallingObj::IOnStopMovingOff() {
    if (rig && isFalling) rig->setKinematic(false);
}

RT_REGISTER_COMPONENT(FallingObj);
