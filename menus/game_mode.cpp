#include "menus/game_mode.hpp"

#include <cmath>
#include <cstdio>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/render/display_requests.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/ui/immediate_gui.hpp"

RT_REGISTER_COMPONENT(GameMode);

rt::Ref<GameMode> GameMode::Instance;

namespace {

// Between the full-screen colour overlays and the immediate labels: the labels asked for here
// are drawn later in the same frame, over everything.
constexpr int kOverlayOrder = rt::Renderer::kImmediateGuiOverlayOrder - 50;

}  // namespace

void GameMode::awake() {
    Instance = this;
    engine().keepAcrossScenes(&gameObject());
}

void GameMode::start() {
    rt::DisplayRequests& display = rt::DisplayRequests::of(engine());
    display.setTargetFrameRate(setFPS);
    if (setScreenResolution)
        display.setResolution(static_cast<int>(screenResolution.x), static_cast<int>(screenResolution.y), true);
}

void GameMode::onEnable() {
    auto* renderer = engine().system<rt::Renderer>();
    if (!renderer || overlay_) return;
    // Hooked now, so that its own overlay is there in the first frame the labels are asked in.
    rt::ImmediateGui::of(engine());
    rt::Ref<GameMode> self(this);
    overlay_ = renderer->addOverlay(kOverlayOrder, [self](rt::Renderer& r) {
        if (GameMode* g = self.get()) g->drawOverlay(r.width(), r.height());
    });
}

void GameMode::onDisable() {
    if (!overlay_) return;
    if (auto* renderer = engine().system<rt::Renderer>()) renderer->removeOverlay(overlay_);
    overlay_ = 0;
}

void GameMode::onDestroy() {
    onDisable();
    if (Instance.get() == this) Instance.reset();
}

std::string GameMode::formatFrameTime(float seconds) {
    char text[64];
    const double s = seconds > 0 ? seconds : 0;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", s * 1000.0, s > 0 ? 1.0 / s : 0.0);
    return text;
}

void GameMode::drawOverlay(int screenWidth, int screenHeight) {
    if (!showInfor) return;
    const double frame = engine().time().measuredDeltaTime();
    if (deltaTime <= 0) deltaTime = static_cast<float>(frame);  // the first frame starts the average
    deltaTime += (static_cast<float>(frame) - deltaTime) * 0.1f;
    sinceReadout_ += frame;
    if (frameText_.empty() || sinceReadout_ >= kReadoutPeriod) {
        sinceReadout_ = 0;
        frameText_ = formatFrameTime(deltaTime);
    }
    resolutionText_ = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    const int fontSize = screenHeight * 2 / 100;
    if (fontSize <= 0) return;
    // Screen rectangles have y up: the labels hang from the top edge.
    const float lineHeight = static_cast<float>(fontSize) * 2;
    const float top = static_cast<float>(screenHeight);
    rt::ImmediateGui& gui = rt::ImmediateGui::of(engine());
    gui.label(rt::Rect(0, top - lineHeight, 250, lineHeight), frameText_, rt::Color::white(), fontSize);
    gui.label(rt::Rect(250, top - lineHeight, 250, lineHeight), resolutionText_, rt::Color::white(), fontSize);
}
