/*
 * Switches two banner objects on and off for a scene's waves. start registers the overlay and
 * hides both banners, onDestroy withdraws it, and each change in between goes through setBanner,
 * which copes with an empty field.
 */
#include "menus/group_enemy_system_ui.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"

rt::Ref<GroupEnemySystemUI> GroupEnemySystemUI::Instance;

RT_REGISTER_COMPONENT(GroupEnemySystemUI);

void GroupEnemySystemUI::start() {
    Instance = this;
    setCurrent(this);
    setBanner(warning, "warning", false);
    setBanner(clean, "clean", false);
}

void GroupEnemySystemUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
    leave(this);
}

void GroupEnemySystemUI::ShowWarning(bool show) { setBanner(warning, "warning", show); }

void GroupEnemySystemUI::ShowClean() {
    setBanner(clean, "clean", true);
    invoke("DisableCo", 2);
}

void GroupEnemySystemUI::DisableCo() {
    setBanner(warning, "warning", false);
    setBanner(clean, "clean", false);
}

void GroupEnemySystemUI::setBanner(rt::Ref<rt::GameObject>& banner, const char* field, bool show) {
    if (rt::GameObject* b = banner.get()) {
        b->setActive(show);
        return;
    }
    // insert reports true only the first time a name goes in. start already sets both banners, so
    // an empty field is logged there and later calls stay quiet.
    if (warned_.insert(field).second)
        log().error("GroupEnemySystemUI on '" + gameObject().path() + "': field '" + field +
                    "' is empty; that banner cannot be shown");
}
