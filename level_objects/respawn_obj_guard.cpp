#include "level_objects/respawn_obj_guard.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"

void RespawnObjGuard::start() {
    // The spare is made before anything of this object has moved, and is kept inactive so that
    // nothing of it runs or changes until it is needed. It keeps the object's place in the
    // hierarchy and its turn, so that it comes back exactly as it was placed.
    rt::Transform& t = transform();
    _cloneOwner = engine().instantiateInactive(gameObject(), t.position(), t.rotation(), t.parent());
}

void RespawnObjGuard::IOnRespawn() {
    rt::GameObject* spare = _cloneOwner.get();
    if (!spare) return;
    _cloneOwner.reset();
    spare->setActive(true);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(RespawnObjGuard);
