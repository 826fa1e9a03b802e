// Base of the launchers that fire by the clock. A turret fires only while the player is playing
// and within `range` of it: the first shot comes `firstDelay` seconds after the player came
// near (a warning, so the player can read the turret before it fires), then one every `period`
// while the player stays near. A player out of reach puts it to sleep; a sleeping turret looks
// again a few times a second, so on most frames it costs one clock comparison.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class PlayerCharacter;

class TimedTurret : public rt::Component {
public:
    // Seconds between two looks for the player while the turret sleeps.
    static constexpr float kSleepCheck = 0.25f;

    float period = 3;
    float firstDelay = 1;
    float range = 12;
    // Played at each shot that goes off.
    std::shared_ptr<rt::AudioClip> fireSound;
    float fireSoundVolume = 0.5f;
    // Game-clock time of the next shot (awake) or of the next look (asleep).
    float nextTime = 0;
    // The player was near at the last look.
    bool isAwake = false;

    void update() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<TimedTurret>& c) {
        c.field("period", &TimedTurret::period)
            .field("firstDelay", &TimedTurret::firstDelay)
            .field("range", &TimedTurret::range)
            .field("fireSound", &TimedTurret::fireSound)
            .field("fireSoundVolume", &TimedTurret::fireSoundVolume)
            .field("nextTime", &TimedTurret::nextTime)
            .field("isAwake", &TimedTurret::isAwake);
    }

protected:
    // One shot at the player; false when nothing went off (no template, still reloading).
    virtual bool Fire(PlayerCharacter& player) = 0;
    // Says, once, that a template or partner the turret needs is missing.
    void warnOnce(const std::string& message);

private:
    bool warned_ = false;
};
