// A row of spears that shoot out one after another when the player steps into the trap's check
// box: the first spear, a warning pause, then the others a short delay apart. Each runs its
// path once and stays out; the trap never re-arms. The spears hurt through the contact damagers
// their template carries.
#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class SpearTrap : public rt::Component {
public:
    // How often the check box looks for the player.
    static constexpr float kCheckPeriod = 0.1f;
    // The first spear stands this much higher than the others.
    static constexpr float kFirstSpearRaise = 0.5f;

    rt::Ref<rt::GameObject> spearObj;
    int numberOfSpear = 5;
    float widthOfSpear = 0.3f;
    bool arrangeToRight = false;
    rt::Vec2 offset;
    std::vector<rt::Vec3> localWaypoints;
    std::vector<rt::Ref<rt::GameObject>> spearList;
    float speed = 10;
    float delayWarning = 0.5f;
    float delayPerSpear = 0.1f;
    std::shared_ptr<rt::AudioClip> sound;
    rt::Vec2 checkSize{0.5f, 2};
    rt::Vec3 checkOffset;

    void start() override;
    void checkFields(std::vector<std::string>& problems) const override;
    // The check box's look for the player (scheduled every kCheckPeriod until it finds it).
    void CheckPlayer();

    static void describe(rt::ComponentClass<SpearTrap>& c) {
        c.field("spearObj", &SpearTrap::spearObj)
            .field("numberOfSpear", &SpearTrap::numberOfSpear)
            .field("widthOfSpear", &SpearTrap::widthOfSpear)
            .field("arrangeToRight", &SpearTrap::arrangeToRight)
            .field("offset", &SpearTrap::offset)
            .field("localWaypoints", &SpearTrap::localWaypoints)
            .field("spearList", &SpearTrap::spearList)
            .field("speed", &SpearTrap::speed)
            .field("delayWarning", &SpearTrap::delayWarning)
            .field("delayPerSpear", &SpearTrap::delayPerSpear)
            .field("sound", &SpearTrap::sound)
            .field("checkSize", &SpearTrap::checkSize)
            .field("checkOffset", &SpearTrap::checkOffset);
        c.op("CheckPlayer", &SpearTrap::CheckPlayer);
    }

private:
    rt::Routine WorkCo();
    bool triggered_ = false;
};
