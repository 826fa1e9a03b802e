// The level's on-screen button panel: each button calls one of these operations, which (while
// the level is playing) grows the pressed icon and forwards the command to the player. It also
// picks the button layout of the level's control type, lets signs hide the jump and attack
// buttons, and reads the pause key and the Ctrl+R restart shortcut.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/ilistener.hpp"
#include "player/player.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class ControllerInput : public rt::Component, public IListener {
public:
    // The panel of the current scene; reads as none once it is destroyed.
    static rt::Ref<ControllerInput> Instance;

    // Icon indices in bottomBtnIcon.
    static constexpr int kIconLeft = 0;
    static constexpr int kIconRight = 1;
    static constexpr int kIconRange = 2;
    static constexpr int kIconJump = 3;
    // A pressed icon is this much bigger than at rest; both ways take kIconTime seconds.
    static constexpr float kPressedScale = 1.25f;
    static constexpr float kIconTime = 0.25f;

    rt::Ref<rt::GameObject> PLATFORM;
    rt::Ref<rt::GameObject> RUNNER;
    rt::Ref<::Player> Player;
    rt::Ref<rt::GameObject> btnJump;
    rt::Ref<rt::GameObject> btnRange;
    // 0 left, 1 right, 2 attack, 3 jump.
    std::vector<rt::Ref<rt::GameObject>> bottomBtnIcon;
    rt::Ref<rt::GameObject> selectedIcon;
    // Rebuilt each time the panel becomes active.
    std::vector<rt::Vec3> startScale;
    std::vector<rt::Vec3> endScale;
    std::int32_t scaleNumb = 0;

    // ---- button operations (the press ones act only while the level is playing)
    void MoveLeft();
    void MoveRight();
    void RangeAttack(bool power);
    void Jump();
    void FallDown();
    void StopMove();
    void JumpOff();
    void NoHoldingNormalBullet();
    void releaseBtn();
    void TurnJump(bool isOn);
    void TurnRange(bool isOn);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<ControllerInput>& c) {
        c.field("PLATFORM", &ControllerInput::PLATFORM)
            .field("RUNNER", &ControllerInput::RUNNER)
            .field("Player", &ControllerInput::Player)
            .field("btnJump", &ControllerInput::btnJump)
            .field("btnRange", &ControllerInput::btnRange)
            .field("bottomBtnIcon", &ControllerInput::bottomBtnIcon)
            .field("selectedIcon", &ControllerInput::selectedIcon)
            .field("startScale", &ControllerInput::startScale)
            .field("endScale", &ControllerInput::endScale)
            .field("scaleNumb", &ControllerInput::scaleNumb);
        c.op("MoveLeft", &ControllerInput::MoveLeft)
            .op("MoveRight", &ControllerInput::MoveRight)
            .op("RangeAttack", &ControllerInput::RangeAttack)
            .op("Jump", &ControllerInput::Jump)
            .op("FallDown", &ControllerInput::FallDown)
            .op("StopMove", &ControllerInput::StopMove)
            .op("JumpOff", &ControllerInput::JumpOff)
            .op("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet)
            .op("releaseBtn", &ControllerInput::releaseBtn)
            .op("TurnJump", &ControllerInput::TurnJump)
            .op("TurnRange", &ControllerInput::TurnRange);
    }

private:
    static bool isPlaying();
    // Grows icon k; a missing icon is reported once and the press still goes on.
    void growIcon(int k);
    // Calls an operation the player's class may not have yet (the dart attack extends it); its
    // absence is reported once.
    void callOnPlayer(const char* op, const std::vector<std::string>& args);
    void warnOnce(const std::string& message);

    std::vector<std::string> warned_;
};
