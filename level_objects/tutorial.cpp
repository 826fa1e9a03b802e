#include "level_objects/tutorial.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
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
    if (Player* p = Player::Instance.get()) p->velocity.x = 0;
    SoundManager::PlaySfx(sound);
    if (ImageTut) ImageTut->sprite = image;
    if (Panel) Panel->setActive(true);
    // Everything that runs on game time waits while the picture is up.
    time().setTimeScale(0);
    // The level waits too, so the pause window does not open over the picture (it would give
    // the time back when it went, with the picture still up).
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameManager::GameState::Playing) {
        gm->State = GameManager::GameState::Waiting;
        heldLevel_ = true;
    }
}

void Tutorial::Close() {
    if (Panel) Panel->setActive(false);
    time().setTimeScale(1);
    GameManager* gm = GameManager::Instance.get();
    if (heldLevel_ && gm && gm->State == GameManager::GameState::Waiting) gm->State = GameManager::GameState::Playing;
    heldLevel_ = false;
}

RT_REGISTER_COMPONENT(Tutorial);
