// The way into a boss arena: when the player walks into its trigger area it shuts the arena
// behind the player (its `gates` appear: walls with colliders), plays its sound and sends
// `message` ("Play") to the boss, which starts the fight. It works once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class BossGate : public rt::Component {
public:
    rt::Ref<rt::GameObject> boss;
    std::string message = "Play";
    std::vector<rt::Ref<rt::GameObject>> gates;
    std::shared_ptr<rt::AudioClip> sound;
    bool isClosed = false;

    void Close();

    void onTriggerEnter(rt::Collider& other) override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<BossGate>& c) {
        c.field("boss", &BossGate::boss)
            .field("message", &BossGate::message)
            .field("gates", &BossGate::gates)
            .field("sound", &BossGate::sound)
            .field("isClosed", &BossGate::isClosed);
        c.op("Close", &BossGate::Close);
    }
};
