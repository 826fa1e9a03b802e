#include "runtime/ui/immediate_gui.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/render/draw_item.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/time/time.hpp"
#include "runtime/ui/ui_fonts.hpp"
#include "runtime/ui/ui_system.hpp"

namespace rt {

// The interface hooks itself at its own constant; the orders above it are only meaningful if
// the two agree.
static_assert(UiSystem::kOverlayOrder == Renderer::kInterfaceOverlayOrder);
static_assert(Renderer::kImmediateGuiOverlayOrder > Renderer::kAboveInterfaceOverlayOrder);

ImmediateGui& ImmediateGui::of(Engine& engine) {
    ImmediateGui* gui = engine.system<ImmediateGui>();
    if (!gui) {
        auto owned = std::make_unique<ImmediateGui>(engine);
        gui = owned.get();
        engine.addSystem(std::move(owned));
    }
    gui->hookRenderer();
    return *gui;
}

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine) {}

ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::hookRenderer() {
    if (hooked_) return;
    // Like the interface: the renderer stays in its engine once installed, so the overlay
    // stays valid for the engine's life.
    if (auto* r = engine_.system<Renderer>()) {
        hooked_ = r;
        r->addOverlay(Renderer::kImmediateGuiOverlayOrder, [this](Renderer& renderer) { draw(renderer); });
    }
}

UiFonts& ImmediateGui::fonts() {
    // The interface's fonts when it is there, so that both share one cache of rendered texts.
    if (auto* ui = engine_.system<UiSystem>()) return ui->fonts();
    if (!ownFonts_) ownFonts_ = std::make_unique<UiFonts>(engine_.log());
    return *ownFonts_;
}

void ImmediateGui::label(Rect screenRect, std::string text, Color color, int fontSize) {
    hookRenderer();
    const std::int64_t now = engine_.time().frameCount();
    if (now != labelsFrame_) {
        labels_.clear();
        labelsFrame_ = now;
    }
    labels_.push_back({screenRect, std::move(text), color, fontSize});
}

void ImmediateGui::draw(Renderer& renderer) {
    std::vector<Label> labels;
    labels.swap(labels_);
    for (const Label& l : labels) {
        if (l.text.empty() || l.color.a <= 0 || l.fontSize <= 0) continue;
        const int wrap = std::max(1, static_cast<int>(std::floor(l.rect.width)));
        auto image = fonts().render(l.text, l.fontSize, false, l.color, wrap, 0);
        if (!image || image->empty()) continue;
        const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
        // Whole pixels keep the glyphs as sharp as they were rendered.
        const Rect at(std::round(l.rect.x), std::round(l.rect.yMax() - h), w, h);
        renderer.drawNow(DrawItem::texturedRect(at, image, Color(1, 1, 1, l.color.a), DrawSpace::Screen));
    }
}

}  // namespace rt
