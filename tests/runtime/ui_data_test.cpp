// Interface elements read from data files: a menu with a canvas, a panel, a button bound by
// name and its label; and the errors of a broken file.
#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/reflect/load_context.hpp"
#include "tests/runtime/ui_fixture.hpp"

namespace uitest {
namespace {

struct UiData : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_TEST_DATA "/ui", .echoLog = false}};
    rt::Renderer* renderer = nullptr;
    rt::UiSystem* ui = nullptr;

    void SetUp() override {
        rt::registerUiComponents();
        renderer = &rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(640, 360));
        ui = &rt::UiSystem::install(engine);
    }

    std::vector<std::string> load(const std::string& file) {
        rt::Json j;
        std::string err;
        if (!engine.assets().readJson(file, j, err)) return {err};
        rt::LoadContext ctx;
        ctx.engine = &engine;
        ctx.file = file;
        rt::BuiltObjects built = rt::buildObjects(engine, j["objects"], ctx, false);
        engine.adopt(built.roots, std::move(built.owned));
        return ctx.errors;
    }
};

bool mentions(const std::vector<std::string>& errors, const std::string& a, const std::string& b) {
    for (const auto& e : errors)
        if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
}

TEST_F(UiData, MenuFromDataLaysOutDrawsAndClicks) {
    const auto errors = load("scenes/menu.json");
    ASSERT_TRUE(errors.empty()) << errors.front();
    rt::GameObject* play = engine.find("Menu/Panel/Play");
    ASSERT_NE(play, nullptr);
    // 640x360 is half the reference size: the 400x120 button 40 above the bottom centre.
    const rt::Rect r = play->getComponent<rt::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, 220);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 60);
    auto* img = play->getComponent<rt::UiImage>();
    EXPECT_EQ(img->fillMethod, rt::UiFillMethod::Vertical);
    EXPECT_EQ(play->getComponentInChildren<rt::UiText>()->alignment, rt::UiTextAlignment::MiddleCenter);

    engine.frame();
    renderer->render();
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);
    // The panel's dark grey at a corner, the button's blue at its edge, the bold white label.
    EXPECT_EQ(UiScene::at(*shot, 5, 300), (rt::Rgba8{32, 32, 32, 255}));
    EXPECT_EQ(UiScene::at(*shot, 222, 22), (rt::Rgba8{51, 153, 255, 255}));
    int white = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 220; x < 420; ++x)
            if (UiScene::at(*shot, x, y).r > 200 && UiScene::at(*shot, x, y).b > 200 && UiScene::at(*shot, x, y).g > 200)
                ++white;
    EXPECT_GT(white, 50);

    // The panel is no raycast target: only the button counts as interface.
    rt::Input& in = engine.input();
    in.pointerDown(1, {300, 50});
    in.pointerUp(1, {300, 50});
    engine.frame();
    engine.frame();
    auto* probe = engine.find("Receiver")->getComponent<UiProbe>();
    EXPECT_EQ(probe->said, (std::vector<std::string>{"play"}));
    EXPECT_EQ(probe->presses, 1);
    in.pointerMove(0, {5, 300});
    engine.frame();
    EXPECT_FALSE(ui->isPointerOverUi(0));
}

TEST_F(UiData, BrokenFileNamesTheFieldAndTheBindingFailsLoudly) {
    const auto errors = load("scenes/broken.json");
    EXPECT_TRUE(mentions(errors, "scenes/broken.json", "fillMethod")) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(mentions(errors, "scenes/broken.json", "Nowhere"));
    rt::GameObject* bar = engine.find("Menu/Bar");
    ASSERT_NE(bar, nullptr);
    bar->getComponent<rt::UiButton>()->Click();
    EXPECT_TRUE(engine.log().contains("UiButton 'Menu/Bar' onClick[0]: the target object is missing"));
}

}  // namespace
}  // namespace uitest
