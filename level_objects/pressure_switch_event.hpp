// A floor switch: stood on, it is pressed and asks its target object to run the operation
// named `eventOnMessage`; pressed by the player it is released (and sends `eventOffMessage`)
// on the first frame the player is airborne anywhere; pressed by a crate it stays pressed.
// With `moveTarget` it also slides `target` between its released and pressed positions.
#pragma once
#include <memory>
#include <string>

#include "level_objects/istand_on_event.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class PlayerCharacter;

class PressureSwitchEvent : public rt::Component, public IStandOnEvent {
public:
    bool moveTarget = false;
    rt::Ref<rt::GameObject> target;
    rt::Vec2 localActive{0, 0};
    rt::Vec2 localDisactive{1, 1};
    rt::Vec3 targetA, targetD;
    float moveSpeedA = 1;
    float moveSpeedD = 3;
    float movePercent = 0;
    rt::Ref<rt::GameObject> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    std::shared_ptr<rt::AudioClip> soundOn, soundOff;
    rt::Ref<rt::Animator> anim;
    bool state = false;

    void start() override;
    void update() override;
    void StandOnEvent(rt::GameObject* instigator) override;

    static void describe(rt::ComponentClass<PressureSwitchEvent>& c) {
        c.field("moveTarget", &PressureSwitchEvent::moveTarget)
            .field("target", &PressureSwitchEvent::target)
            .field("localActive", &PressureSwitchEvent::localActive)
            .field("localDisactive", &PressureSwitchEvent::localDisactive)
            .field("targetA", &PressureSwitchEvent::targetA)
            .field("targetD", &PressureSwitchEvent::targetD)
            .field("moveSpeedA", &PressureSwitchEvent::moveSpeedA)
            .field("moveSpeedD", &PressureSwitchEvent::moveSpeedD)
            .field("movePercent", &PressureSwitchEvent::movePercent)
            .field("targetObject", &PressureSwitchEvent::targetObject)
            .field("eventOnMessage", &PressureSwitchEvent::eventOnMessage)
            .field("eventOffMessage", &PressureSwitchEvent::eventOffMessage)
            .field("soundOn", &PressureSwitchEvent::soundOn)
            .field("soundOff", &PressureSwitchEvent::soundOff)
            .field("anim", &PressureSwitchEvent::anim)
            .field("state", &PressureSwitchEvent::state);
    }

private:
    // The player holding the switch down.
    rt::Ref<PlayerCharacter> presser_;
    rt::Routine StandOnCo(bool isPlayer);
    // Asks the target object to run the named operation, or says that there is none.
    void send(const std::string& message);
};
