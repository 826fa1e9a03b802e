// Looping sounds that are heard only near the player: a waterfall, a turning wheel, a moving
// platform. Both kinds give their object a looping audio source at volume 0 when they start and
// set its volume ten times a second; `PlaySoundWhenPlayerInRange` plays while the player is near,
// `PlaySoundWhenObjMovingHelper` only while its object also moves.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

// The part both share: the source, the repeated check and the distance to the player.
class PositionalSound : public rt::Component {
public:
    float volume = 0.6f;
    std::shared_ptr<rt::AudioClip> movingSound;
    float playDistancePlayer = 6;
    rt::Ref<rt::AudioSource> soundScr;

    static constexpr float kPeriod = 0.1f;

    void start() override;
    void CheckSound();

    static void describe(rt::ComponentClass<PositionalSound>& c) {
        c.field("volume", &PositionalSound::volume)
            .field("movingSound", &PositionalSound::movingSound)
            .field("playDistancePlayer", &PositionalSound::playDistancePlayer)
            .field("soundScr", &PositionalSound::soundScr);
        c.op("CheckSound", &PositionalSound::CheckSound);
    }

protected:
    // The volume the source should have now.
    virtual float wantedVolume() = 0;
    bool playerWithin() const;
};

class PlaySoundWhenPlayerInRange : public PositionalSound {
public:
    static void describe(rt::ComponentClass<PlaySoundWhenPlayerInRange>& c) { c.inherit<PositionalSound>(); }

protected:
    float wantedVolume() override { return playerWithin() ? volume : 0; }
};

class PlaySoundWhenObjMovingHelper : public PositionalSound {
public:
    rt::Vec3 lastPos;

    void start() override {
        lastPos = transform().position();
        PositionalSound::start();
    }

    static void describe(rt::ComponentClass<PlaySoundWhenObjMovingHelper>& c) {
        c.inherit<PositionalSound>();
        c.field("lastPos", &PlaySoundWhenObjMovingHelper::lastPos);
    }

protected:
    float wantedVolume() override;
};
