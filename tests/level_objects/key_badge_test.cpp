// The key badge follows the level's key flag through its animator, which shows its frames on the
// badge's interface image: the key pops in when taken, stays while held, and goes when used.
#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "level_objects/key_ui.hpp"
#include "level_play/game_manager.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"

namespace {

class KeyBadgeTest : public ::testing::Test {
protected:
    KeyBadgeTest() { app::installLayers(engine, app::EngineSetup{}); }

    // A badge made active when the key flag already is `held`.
    KeyUI* badge(GameManager& gm, bool held) {
        gm.hasKey = held;
        rt::GameObject* o = engine.createObject("KeyBadge", nullptr, false);
        image = o->addComponent<rt::UiImage>();
        auto* anim = o->addComponent<rt::Animator>();
        anim->controller = engine.assets().load<rt::AnimatorController>("anims/key_badge.json");
        KeyUI* k = o->addComponent<KeyUI>();
        o->setActive(true);
        return k;
    }
    GameManager& gameManager() {
        rt::GameObject* o = engine.createObject("GameManager", nullptr, false);
        GameManager* gm = o->addComponent<GameManager>();
        o->setActive(true);
        return *gm;
    }
    std::string shown() const { return image->sprite ? image->sprite->path() : std::string("none"); }

    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false}};
    rt::UiImage* image = nullptr;
};

TEST_F(KeyBadgeTest, TheBadgeShowsTheKeyFromItsPickupUntilAGateUsesIt) {
    GameManager& gm = gameManager();
    KeyUI* k = badge(gm, false);
    engine.runFrames(2);
    EXPECT_EQ(KeyUI::Instance.get(), k);
    EXPECT_NE(shown().find("key_slot"), std::string::npos) << shown();
    gm.setIsHasKey(true);
    engine.runFrames(30);
    EXPECT_TRUE(gm.isHasKey());
    EXPECT_NE(shown().find("key_got"), std::string::npos) << shown();
    gm.setIsHasKey(false);
    engine.runFrames(2);
    EXPECT_NE(shown().find("key_slot"), std::string::npos) << shown();
}

TEST_F(KeyBadgeTest, ABadgeAppearingWithTheKeyAlreadyTakenShowsItHeld) {
    KeyUI* k = badge(gameManager(), true);
    engine.runFrames(2);
    EXPECT_TRUE(k->anim->getBool("got"));
    EXPECT_NE(shown().find("key_got"), std::string::npos) << shown();
}

}  // namespace
