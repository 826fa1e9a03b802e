/*
 * The first collision, whatever it is with, sets off the effect, the shake and the sound, pushes
 * the body and retires the component.
 */
#include "level_objects/smart_falling_stone.hpp"

#include "camera/camera_play.hpp"
#include "runtime/log/log.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

void SmartFallingStone::checkFields(std::vector<std::string>& problems) const {
    // An empty field is fine as long as the object carries a Body, since start looks it up there.
    if (!rig && !gameObject().getComponent<rt::Body>()) problems.push_back("rig: the stone has no Body");
}

void SmartFallingStone::start() {
    if (!rig) rig = gameObject().getComponent<rt::Body>();
    if (!rig) log().error("SmartFallingStone on \"" + gameObject().name() + "\": no Body to fall with");
}

void SmartFallingStone::onCollisionEnter(const rt::Collision&) {
    if (isWorked) return;
    const rt::Vec3 p = transform().position();
    if (hitGroundFX) SpawnSystemHelper::GetNextObject(hitGroundFX.get(), true, rt::Vec2{p.x, p.y});
    if (playEarthQuakeOnHit) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    SoundManager::PlaySfx(soundHitGround);
    // With the defaults 100 along x acts 0.5 above the object's position, and that offset makes it
    // turn.
    if (rig) rig->addForceAtPosition({torgeForce, 0}, rt::Vec2{p.x, p.y} + addForcePosition);
    isWorked = true;
    engine().destroy(this);
}

RT_REGISTER_COMPONENT(SmartFallingStone);
