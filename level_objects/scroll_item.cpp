#include "level_objects/scroll_item.hpp"

#include <string>

#include "game_data/default_value.hpp"
#include "contracts/level_controller.hpp"
#include "game_data/global_value.hpp"
#include "contracts/hud_counters.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

int ScrollItem::levelKeyNumber() {
    if (GlobalValue::levelPlaying >= 0) return GlobalValue::levelPlaying;
    const LevelController* gm = LevelController::current();
    if (!gm) return GlobalValue::levelPlaying;
    return (gm->worldNumber - 1) * 100 + gm->levelNumber;
}

void ScrollItem::Collect() {
    if (isCollected) return;
    isCollected = true;
    if (DefaultValue::Instance) {
        GlobalValue::SetScroll(GlobalValue::Scroll() + 1);
        // The store facade marks scrolls of the numbered map; the level's own number is used
        // here (see levelKeyNumber).
        engine().store().setInt(GlobalValue::scrollKey(levelKeyNumber(), ID), 1);
    }
    SoundManager::PlaySfx(sound);
    if (effect) {
        const rt::Vec3 p = transform().position();
        SpawnSystemHelper::GetNextObject(effect.get(), true, rt::Vec2(p.x, p.y));
    }
    showCollected(false);
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + giveCoin);
    GlobalValue::SetSaveLives(GlobalValue::SaveLives() + giveLive);
    engine().destroy(&gameObject());
}

void ScrollItem::CheckCollected() {
    // The marks are written only where the game defaults object lives, so that is where they
    // are read too.
    if (!DefaultValue::Instance) return;
    if (!GlobalValue::IsScrollLevelAte(levelKeyNumber(), ID)) return;
    isCollected = true;
    showCollected(true);
    engine().destroy(&gameObject());
}

void ScrollItem::showCollected(bool noAnimation) {
    // The heads-up scroll slots belong to a panel that not every scene has.
    if (HudCounters* panel = HudCounters::current()) panel->ScrollCollectAnim(ID, noAnimation);
}

RT_REGISTER_COMPONENT(ScrollItem);
