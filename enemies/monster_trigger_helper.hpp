// A level trigger that keeps monsters hidden until the player first walks into it: at start the
// listed bodies are held in place and the monsters put away; on the first entry of the player
// the monsters come out and the bodies drop one after another.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/reflect/component_class.hpp"

class MonsterTriggerHelper : public rt::Component {
public:
    // How long after start the monsters are put away (they have had their first frames).
    static constexpr float kHideDelay = 0.1f;

    std::vector<rt::Ref<rt::GameObject>> Monsters;
    std::vector<rt::Ref<rt::Body>> rigidbodyObjs;
    float delayActiveRigidbody = 0.1f;
    bool isWorked = false;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
    void HideMonsters();

    static void describe(rt::ComponentClass<MonsterTriggerHelper>& c) {
        c.field("Monsters", &MonsterTriggerHelper::Monsters)
            .field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs)
            .field("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody)
            .field("isWorked", &MonsterTriggerHelper::isWorked);
        c.op("HideMonsters", &MonsterTriggerHelper::HideMonsters);
    }

private:
    rt::Routine ReleaseCo();
};
