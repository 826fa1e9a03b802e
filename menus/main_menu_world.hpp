// The world lock of the numbered-map menus: a world beyond the reached one ("WorldReached")
// shows its lock and its button takes no clicks.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class MainMenu_World : public rt::Component {
public:
    // 1-based.
    int worldNumber = 1;
    rt::Ref<rt::GameObject> Locked;

    void start() override;

    static void describe(rt::ComponentClass<MainMenu_World>& c) {
        c.field("worldNumber", &MainMenu_World::worldNumber).field("Locked", &MainMenu_World::Locked);
    }
};

// A help panel, hidden until asked for.
class MainMenuHelper : public rt::Component {
public:
    rt::Ref<rt::GameObject> Helper;

    void ShowHelper();
    void HideHelper();

    void start() override { HideHelper(); }

    static void describe(rt::ComponentClass<MainMenuHelper>& c) {
        c.field("Helper", &MainMenuHelper::Helper);
        c.op("ShowHelper", &MainMenuHelper::ShowHelper).op("HideHelper", &MainMenuHelper::HideHelper);
    }
};
