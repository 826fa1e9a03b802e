// Brings its object back as the level began whenever the player respawns at a checkpoint: before
// its first frame it keeps an inactive spare copy of the object; on a respawn the spare takes the
// object's place (and keeps a spare of its own in turn) and the object, wherever it got pushed
// or however it was broken, goes.
#pragma once
#include "contracts/ilistener.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class RespawnObjGuard : public rt::Component, public IListener {
public:
    rt::Ref<rt::GameObject> _cloneOwner;

    void start() override;
    void IOnRespawn() override;

    static void describe(rt::ComponentClass<RespawnObjGuard>& c) {
        c.field("_cloneOwner", &RespawnObjGuard::_cloneOwner);
        c.op("IOnRespawn", &RespawnObjGuard::IOnRespawn);
    }
};
