#include "level_objects/tutorial.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/time/time.hpp"
#include "services/sound_manager.hpp"

rt::Ref<Tutorial> Tutorial::Instance;

void Tutorial::awake() { Instance = this; }

void Tutorial::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void Tutorial::start() {
    if (Panel) Panel->setActive(false);
}

void Tutorial::Open(const std::shared_ptr<rt::Sprite>& image) {
    if (PlayerCharacter* p = PlayerCharacter::current()) p->velocity.x = 0;
    SoundManager::PlaySfx(sound);
    if (ImageTut) ImageTut->sprite = image;
    if (Panel) Panel->setActive(true);
    // Everything that runs on game time waits while the picture is up.
    time().setTimeScale(0);
    // The level waits too, so the pause window does not open over the picture (it would give
    // the time back when it went, with the picture still up).
    LevelController* gm = LevelController::current();
    if (gm && gm->State == LevelController::GameState::Playing) {
        gm->State = LevelController::GameState::Waiting;
        heldLevel_ = true;
    }
}

void Tutorial::Close() {
    if (Panel) Panel->setActive(false);
    time().setTimeScale(1);
    LevelController* gm = LevelController::current();
    if (heldLevel_ && gm && gm->State == LevelController::GameState::Waiting) gm->State = LevelController::GameState::Playing;
    heldLevel_ = false;
}

RT_REGISTER_COMPONENT(Tutorial);
