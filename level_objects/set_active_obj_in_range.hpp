// Keeps only the level objects near the player running: three times a second, while the level is
// played, each managed object is active when it is within `distanceActiveContainer` of the
// player (in the plane) and inactive beyond.
#pragma once
#include <vector>

#include "contracts/ilistener.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class SetActiveObjInRange : public rt::Component, public IListener {
public:
    float distanceActiveContainer = 20;
    // The managed objects; left empty, the children of this object.
    std::vector<rt::Ref<rt::GameObject>> listObjects;

    static constexpr float kPeriod = 0.3f;

    void CheckDistance();

    void start() override;
    void IPlay() override;
    void IGameOver() override;
    void IOnRespawn() override;

    static void describe(rt::ComponentClass<SetActiveObjInRange>& c) {
        c.field("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer)
            .field("listObjects", &SetActiveObjInRange::listObjects);
        c.op("CheckDistance", &SetActiveObjInRange::CheckDistance);
    }

private:
    void startChecking();
};
