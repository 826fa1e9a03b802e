// A pair of linked teleport ends: whoever arrives at one is sent to the other. The player goes
// through its own fade-out, wait and fade-in; other objects are moved at once.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class Teleport : public rt::Component {
public:
    rt::Ref<rt::GameObject> position1;
    rt::Ref<rt::GameObject> position2;
    float teleportTimer = 1.2f;
    std::shared_ptr<rt::AudioClip> sound;
    rt::Ref<rt::GameObject> lastObj;

    // The end that is not at `currentPos` (position2 when it is position1's, else position1).
    void TeleportPlayer(rt::Vec3 currentPos);
    void TeleportObj(rt::Vec3 currentPos, rt::GameObject* obj);

    void checkFields(std::vector<std::string>& problems) const override;
    void start() override;

    static void describe(rt::ComponentClass<Teleport>& c) {
        c.field("position1", &Teleport::position1)
            .field("position2", &Teleport::position2)
            .field("teleportTimer", &Teleport::teleportTimer)
            .field("sound", &Teleport::sound)
            .field("lastObj", &Teleport::lastObj);
    }

private:
    rt::GameObject* otherEnd(rt::Vec3 currentPos) const;
};
