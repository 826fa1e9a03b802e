/*
 * Polls the stored counters every frame and copies them into the labels, so code that changes a
 * counter need not notify this panel. awake registers the panel twice, as Instance and through
 * setCurrent, and onDestroy undoes both. Scroll pickups arrive by call instead and only set flags
 * here.
 */
#include "menus/menu_gui.hpp"

#include "game_data/default_value.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "runtime/core/engine.hpp"

rt::Ref<Menu_GUI> Menu_GUI::Instance;

void Menu_GUI::awake() {
    Instance = this;
    setCurrent(this);
}

void Menu_GUI::onDestroy() {
    // Instance is cleared only if it still points here, so a panel destroyed late does not
    // unregister its successor.
    if (Instance == this) Instance = nullptr;
    leave(this);
}

void Menu_GUI::start() {
    if (DefaultValue* d = DefaultValue::Instance.get())
        if (bulletText) bulletText->gameObject().setActive(!d->defaultBulletMax);
    const LevelMapType* map = LevelMapType::Instance.get();
    if (!map)
        log().warning("Menu_GUI on '" + gameObject().path() + "': no LevelMapType in the scene; the darts show counted");
    else if (map->levelType == LEVELTYPE::BossFight && scrollGroup)
        scrollGroup->setActive(false);
    firstPlay = false;
}

std::string Menu_GUI::dartText(int darts, int cap) { return std::to_string(darts) + "/" + std::to_string(cap); }

void Menu_GUI::show(rt::UiText* label, const std::string& text) {
    // A missing label is passed over, so callers can hand in an empty reference.
    if (label && label->text != text) label->text = text;
}

void Menu_GUI::update() {
    show(coinText.get(), std::to_string(GlobalValue::SavedCoins()));
    const LevelMapType* map = LevelMapType::Instance.get();
    if (map && map->playerUnlimitedBullet) {
        show(bulletText.get(), "Unlimited");
    } else if (bulletText) {
        const int darts = GlobalValue::Bullets();
        const int cap = GlobalValue::normalBulletLimited;
        show(bulletText.get(), dartText(darts, cap));
        // With a cap of 6, a stock of 6 turns the label red and 5 leaves it white.
        const rt::Color colour = darts == cap ? rt::Color(1, 0, 0, 1) : rt::Color::white();
        if (bulletText->color != colour) bulletText->color = colour;
    }
    show(liveTxt.get(), std::to_string(GlobalValue::SaveLives()));
}

void Menu_GUI::ScrollCollectAnim(int ID, bool /*noAnimation*/) {
    if (ID == 1) isScroll1Collected = true;
    else if (ID == 2) isScroll2Colltected = true;
    else if (ID == 3) isScroll3Collected = true;
}

RT_REGISTER_COMPONENT(Menu_GUI);
