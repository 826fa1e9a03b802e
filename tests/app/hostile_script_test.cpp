// Scripts written to break the runner: bytes that are not UTF-8, numbers beyond any range, places
// far outside the world. Each line is answered with an error line of valid JSON, and the world
// goes on unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/engine_setup.hpp"
#include "app/script.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"

namespace {

TEST(HostileScript, EveryLineIsAnsweredInValidJsonAndTheWorldKeepsItsValues) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false});
    app::installLayers(engine, app::EngineSetup{});
    ASSERT_TRUE(engine.scenes().readList());
    ASSERT_TRUE(engine.scenes().loadNow("MovementTest"));
    rt::GameObject* player = engine.find("Player");
    ASSERT_NE(player, nullptr);
    const rt::Vec3 before = player->transform().position();
    const rt::Vec2 sizeBefore = player->getComponent<rt::BoxCollider>()->size;

    struct Line {
        std::string text;
        const char* error;  // a fragment of the error line it must produce
    } lines[] = {
        {"find \xc3", "is neither a tag nor a component type"},
        {"\xc3\xa9t\xff", "unknown command"},
        {"dump \xff\xfe Transform", "no object"},
        {"set Player Transform position [1e400, 0, 0]", "beyond the range of a number"},
        {"set Player Transform position [1e39, 0, 0]", "beyond the range of a number"},
        {"set Player Transform position [-1e300, 0, 0]", "beyond the range of a number"},
        {"set Player Transform position [5e6, 0, 0]", "within"},
        {"set Player Transform localScale [0, 1e39, 1]", "beyond the range of a number"},
        {"set Player BoxCollider size [1e39, 1]", "beyond the range of a number"},
        {"set Player BoxCollider size \xff", "expected [x, y]"},
    };
    std::string script;
    for (const auto& l : lines) script += l.text + "\nwait 1\n";
    std::ostringstream out;
    app::ScriptRunner runner(engine, app::parseScript(script, "hostile.script"), out);
    for (int frames = 0; runner.beforeFrame() && frames < 100; ++frames) engine.frame();

    std::istringstream reply(out.str());
    std::string all, row;
    while (std::getline(reply, row)) {
        // The strict parser refuses text that is not UTF-8.
        EXPECT_TRUE(nlohmann::json::accept(row)) << row;
        all += row + "\n";
    }
    for (const auto& l : lines) EXPECT_NE(all.find(l.error), std::string::npos) << l.error << "\n" << all;

    const rt::Vec3 after = player->transform().position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
    EXPECT_LT(std::fabs(after.x - before.x), 50.0f);
    const rt::Vec2 sizeAfter = player->getComponent<rt::BoxCollider>()->size;
    EXPECT_EQ(sizeAfter.x, sizeBefore.x);
    EXPECT_EQ(sizeAfter.y, sizeBefore.y);
}

}  // namespace
