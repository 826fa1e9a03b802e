/*
 * Checks that the level is playing, then animates the pressed icon and passes the command to the
 * player. The icon code relies on onEnable having measured the rest scales, held at the same
 * indices as the icons. start finds the player and picks the layout, while update polls the keys,
 * which do not depend on the Playing state. A missing player does not stop the icon animation.
 */
#include "menus/controller_input.hpp"

#include <algorithm>

#include "contracts/level_controller.hpp"
#include "game_data/key_map.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/menu_controller.hpp"
#include "menus/tutorial_window.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/log/log.hpp"
#include "runtime/input/input.hpp"
#include "runtime/tween/tweens.hpp"

rt::Ref<ControllerInput> ControllerInput::Instance;

void ControllerInput::awake() { Instance = this; }

void ControllerInput::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ControllerInput::onEnable() {
    // A panel shown again must not leave the player running on a button released while hidden.
    if (LevelController::current()) StopMove();

    // Emptied first, or each new activation would append another set behind the old one.
    startScale.clear();
    endScale.clear();
    for (const rt::Ref<rt::GameObject>& icon : bottomBtnIcon) {
        // An empty slot still gets an entry, so that later icons keep their indices. A rest scale
        // of 1 gives a pressed scale of 1.25.
        const rt::Vec3 s = icon ? icon->transform().localScale() : rt::Vec3{1, 1, 1};
        startScale.push_back(s);
        endScale.push_back(s * kPressedScale);
    }
}

void ControllerInput::start() {
    // The search result replaces any player already set in the field.
    Player = engine().findObjectOfType<::Player>();
    if (!Player) log().error("There are no Player character on scene");

    CONTROLLER type = CONTROLLER::PLATFORM;
    if (LevelMapType::Instance)
        type = LevelMapType::Instance->controllerType;
    else
        log().warning("ControllerInput on '" + gameObject().path() +
                      "': no LevelMapType in the scene; showing the PLATFORM layout");
    // Both layouts are switched explicitly, so the one that does not match goes off even if it was
    // placed active.
    if (PLATFORM) PLATFORM->setActive(type == CONTROLLER::PLATFORM);
    if (RUNNER) RUNNER->setActive(type == CONTROLLER::RUNNER);
}

void ControllerInput::update() {
    // Both keys are the scene-flow controller's; a scene without one has nothing to pause.
    MenuController* menu = MenuController::Instance.get();
    if (!menu) return;
    const rt::Input& in = engine().input();
    // An open tutorial window takes Escape (and the other keys that close it) for itself: a
    // pause under it would freeze the window's own closing.
    if (currentKeyMap().pressed(in, KeyAction::Pause) && !TutorialWindow::Instance) menu->Pause();
    // Control counts while held but R only on the frame it goes down, so holding both does not
    // restart again each frame.
    if (in.getKey(rt::Key::LeftControl) && in.getKeyDown(rt::Key::R)) menu->RestartGame();
}

// Having no current level controller counts as not playing, so the gated buttons then do nothing.
bool ControllerInput::isPlaying() {
    const LevelController* level = LevelController::current();
    return level && level->State == LevelController::GameState::Playing;
}

void ControllerInput::growIcon(int k) {
    // A negative k becomes a very large unsigned value, so the range check below rejects it too.
    const auto index = static_cast<std::size_t>(k);
    if (index >= bottomBtnIcon.size() || index >= startScale.size() || !bottomBtnIcon[index]) {
        warnOnce("ControllerInput on '" + gameObject().path() + "', field 'bottomBtnIcon': no icon at index " +
                 std::to_string(k) + "; the press shows no animation");
        return;
    }
    scaleNumb = k;
    selectedIcon = bottomBtnIcon[index];
    rt::Tweens& tweens = rt::Tweens::of(engine());
    // The comparison is exact: an icon caught at 1.1 on its way back to 1 is not at rest and takes
    // the other branch.
    if (selectedIcon->transform().localScale() == startScale[index]) {
        tweens.scale(selectedIcon, endScale[index], kIconTime);
    } else {
        // Both run; the later one wins each frame, so the icon still ends pressed.
        tweens.scale(selectedIcon, startScale[index], kIconTime);
        tweens.scale(selectedIcon, endScale[index], kIconTime);
    }
}

void ControllerInput::MoveLeft() {
    if (!isPlaying()) return;
    growIcon(kIconLeft);
    if (Player) Player->MoveLeft();
}

void ControllerInput::MoveRight() {
    if (!isPlaying()) return;
    growIcon(kIconRight);
    if (Player) Player->MoveRight();
}

void ControllerInput::RangeAttack(bool power) {
    if (!isPlaying()) return;
    growIcon(kIconRange);
    // Operation arguments travel as text, so the flag is spelled out.
    callOnPlayer("RangeAttack", {power ? "true" : "false"});
}

void ControllerInput::Jump() {
    if (!isPlaying()) return;
    growIcon(kIconJump);
    if (Player) Player->Jump();
}

// No icon grows here, because the icon list has no index for this command.
void ControllerInput::FallDown() {
    if (!isPlaying()) return;
    if (Player) Player->FallDown();
}

// Releasing one button shrinks all the icons, including that of another button still held.
void ControllerInput::StopMove() {
    if (!isPlaying()) return;
    releaseBtn();
    if (Player) Player->StopMove();
}

void ControllerInput::JumpOff() {
    if (!isPlaying()) return;
    releaseBtn();
    if (Player) Player->JumpOff();
}

// Only the icons react: no command reaches the player, and the Playing state is not checked.
void ControllerInput::NoHoldingNormalBullet() { releaseBtn(); }

void ControllerInput::releaseBtn() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    // The shorter length bounds the loop, so icons without a measured rest scale are left alone.
    const std::size_t n = std::min(bottomBtnIcon.size(), startScale.size());
    for (std::size_t i = 0; i < n; ++i)
        if (bottomBtnIcon[i]) tweens.scale(bottomBtnIcon[i], startScale[i], kIconTime);
}

void ControllerInput::TurnJump(bool isOn) {
    if (btnJump) btnJump->setActive(isOn);
}

void ControllerInput::TurnRange(bool isOn) {
    if (btnRange) btnRange->setActive(isOn);
}

void ControllerInput::callOnPlayer(const char* op, const std::vector<std::string>& args) {
    if (!Player) return;
    if (!Player->hasOperation(op)) {
        warnOnce("ControllerInput on '" + gameObject().path() + "': Player has no operation \"" + op +
                 "\" yet; the button does nothing");
        return;
    }
    Player->call(op, args, "ControllerInput");
}

// The whole text is the key, so missing icons at index 0 and index 3 are reported once each. The
// list belongs to this component, so a new panel reports them again.
void ControllerInput::warnOnce(const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    log().warning(message);
}

RT_REGISTER_COMPONENT(ControllerInput);
