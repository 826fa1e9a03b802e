// A physics object (a log, a crate) that goes back to where it started, hanging still, when the
// player respawns, and holds still while the level stops everything for a scripted scene: a
// body that was falling then falls on from rest afterwards.
#pragma once
#include "contracts/ilistener.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/reflect/component_class.hpp"

class FallingObj : public rt::Component, public IListener {
public:
    rt::Vec2 originalPos;
    rt::Ref<rt::Body> rig;
    bool isFalling = false;

    void start() override;
    void checkFields(std::vector<std::string>& problems) const override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    static void describe(rt::ComponentClass<FallingObj>& c) {
        c.field("originalPos", &FallingObj::originalPos)
            .field("rig", &FallingObj::rig)
            .field("isFalling", &FallingObj::isFalling);
        c.op("IOnRespawn", &FallingObj::IOnRespawn)
            .op("IOnStopMovingOn", &FallingObj::IOnStopMovingOn)
            .op("IOnStopMovingOff", &FallingObj::IOnStopMovingOff);
    }
};
