// The registration behind the contracts: folders below the player, the windows and the level
// controller find them only through it, so it must follow the newest implementation and forget
// a destroyed one at once. The case that matters is the picked character replacing the scene's
// player: the new one wakes first and the old one goes at the end of the frame, which must not
// leave the level's objects without a player.
#include "contracts/registered.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "contracts/hud_counters.hpp"
#include "contracts/player_character.hpp"
#include "contracts/wave_banner.hpp"
#include "contracts/win_celebration.hpp"
#include "menus/group_enemy_system_ui.hpp"
#include "menus/menu_gui.hpp"
#include "menus/pre_win.hpp"
#include "player/player.hpp"
#include "runtime/core/engine.hpp"

namespace {

struct Implementation {
    std::string name;
    std::function<rt::Component*(rt::GameObject&)> add;
    std::function<rt::Component*()> current;
};

template <class Impl, class Contract>
Implementation implementation(std::string name) {
    return {std::move(name), [](rt::GameObject& o) -> rt::Component* { return o.addComponent<Impl>(); },
            []() -> rt::Component* { return Contract::current(); }};
}

TEST(ContractRegistration, TheNewestImplementationIsCurrentUntilItIsDestroyed) {
    const std::vector<Implementation> cases = {
        implementation<Player, PlayerCharacter>("Player"),
        implementation<Menu_GUI, HudCounters>("Menu_GUI"),
        implementation<PreWin, WinCelebration>("PreWin"),
        implementation<GroupEnemySystemUI, WaveBanner>("GroupEnemySystemUI"),
    };
    for (const Implementation& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Engine engine{rt::EngineConfig{.echoLog = false}};
        app::installLayers(engine, app::EngineSetup{});
        EXPECT_EQ(c.current(), nullptr) << "a scene without one has none";

        rt::GameObject* asleep = engine.createObject("Asleep", nullptr, false);
        c.add(*asleep);
        engine.runFrames(1);
        EXPECT_EQ(c.current(), nullptr) << "one on an inactive object has not woken";

        rt::Component* first = c.add(*engine.createObject("First"));
        engine.runFrames(1);
        EXPECT_EQ(c.current(), first);
        rt::Component* second = c.add(*engine.createObject("Second"));
        engine.runFrames(1);
        EXPECT_EQ(c.current(), second) << "the newest wins";

        engine.destroy(&first->gameObject());
        engine.runFrames(1);
        EXPECT_EQ(c.current(), second) << "an older one going does not unregister the newer";

        engine.destroy(&second->gameObject());
        EXPECT_EQ(c.current(), nullptr) << "a destroyed one reads as none at once";
    }
}

}  // namespace
