// A gate across the way that opens for the player holding the level's key: the key is used up,
// the lock sign turns open, and a second later the door slides up out of the way for good.
// Without the key it says so, once per visit. A gate that is not locked opens for anyone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "contracts/floating_text_parameter.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class TheGate : public rt::Component {
public:
    // The door that moves.
    rt::Ref<rt::GameObject> gate;
    float speed = 2;
    float moveY = 3;
    // Radius of the player check around this object.
    float checkingRadius = 0.2f;
    bool isLocked = false;
    rt::Ref<rt::GameObject> buttonTrigger;
    rt::Ref<rt::SpriteRenderer> statusDoorSr;
    std::shared_ptr<rt::Sprite> lockedSprite;
    std::shared_ptr<rt::Sprite> openImage;
    std::shared_ptr<rt::AudioClip> soundOpen;
    std::shared_ptr<rt::AudioClip> soundLocked;
    std::shared_ptr<rt::AudioClip> soundUnlock;
    bool isOpening = false;
    rt::Vec3 oriGatePos;
    FloatingTextParameter lockMessage;
    FloatingTextParameter unlockMessage;

    static constexpr float kCheckPeriod = 0.1f;
    static constexpr float kOpenDelay = 1;

    // True when the gate is (now) unlocked, false when it stays locked.
    bool OpenGate();
    rt::Routine CheckPlayerCo();

    void awake() override;
    void start() override;
    void onEnable() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<TheGate>& c) {
        c.field("gate", &TheGate::gate)
            .field("speed", &TheGate::speed)
            .field("moveY", &TheGate::moveY)
            .field("checkingRadius", &TheGate::checkingRadius)
            .field("isLocked", &TheGate::isLocked)
            .field("buttonTrigger", &TheGate::buttonTrigger)
            .field("statusDoorSr", &TheGate::statusDoorSr)
            .field("lockedSprite", &TheGate::lockedSprite)
            .field("openImage", &TheGate::openImage)
            .field("soundOpen", &TheGate::soundOpen)
            .field("soundLocked", &TheGate::soundLocked)
            .field("soundUnlock", &TheGate::soundUnlock)
            .field("isOpening", &TheGate::isOpening)
            .field("oriGatePos", &TheGate::oriGatePos)
            .field("lockMessage", &TheGate::lockMessage)
            .field("unlockMessage", &TheGate::unlockMessage);
        c.op("OpenGate", &TheGate::OpenGate);
    }

private:
    bool playerFound() const;
    void showPrompt(bool on) const;
    void say(const FloatingTextParameter& message) const;
};
