// The coin magnet carried by the player: while it works, every coin inside its trigger area is
// pulled to the player, harder the longer it stays inside. Its reach is the size of its trigger;
// while it works it keeps itself on the player (the character may be swapped in at the start of
// a level, so it cannot simply hang under the player's object).
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/reflect/component_class.hpp"

class Magnet : public rt::Component {
public:
    static rt::Ref<Magnet> Instance;

    // Shown on the heads-up display while the magnet works.
    rt::Ref<rt::GameObject> icon;
    bool isWorking = false;

    // Works for timeUse seconds from now, a running time restarting from full.
    void ActiveMagnet(float timeUse);

    void awake() override;
    void onDestroy() override;
    void onTriggerStay(rt::Collider& other) override;
    void update() override;

    static void describe(rt::ComponentClass<Magnet>& c) {
        c.field("icon", &Magnet::icon).field("isWorking", &Magnet::isWorking);
        c.op("ActiveMagnet", &Magnet::ActiveMagnet);
    }

private:
    rt::Routine workCo(float timeUse);
    void keepOnPlayer();
};
