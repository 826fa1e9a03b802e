#include "level_objects/tutorial.hpp"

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
}

void Tutorial::Close() {
    if (Panel) Panel->setActive(false);
    time().setTimeScale(1);
}

RT_REGISTER_COMPONENT(Tutorial);
