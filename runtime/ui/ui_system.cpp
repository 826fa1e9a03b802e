#include "runtime/ui/ui_system.hpp"

#include <algorithm>

#include "runtime/render/renderer.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_graphic.hpp"

namespace rt {

UiSystem& UiSystem::install(Engine& engine) {
    registerUiComponents();
    UiSystem* ui = engine.system<UiSystem>();
    if (!ui) {
        auto owned = std::make_unique<UiSystem>(engine);
        ui = owned.get();
        engine.addSystem(std::move(owned));
    }
    ui->hookRenderer();
    return *ui;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(engine.log()) {}

void UiSystem::hookRenderer() {
    if (hooked_) return;
    // The renderer is never removed from its engine once installed (installing again only
    // swaps its back end), so the overlay stays valid for the engine's life.
    if (auto* r = engine_.system<Renderer>()) {
        hooked_ = r;
        r->addOverlay(kOverlayOrder, [this](Renderer& renderer) { draw(renderer); });
    }
}

void UiSystem::visit(const Transform& t, Canvas& canvas, float alpha, bool interactable, bool blocks,
                     std::vector<Element>& out) const {
    const GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy()) return;
    const bool isRoot = &obj == &canvas.gameObject();
    // Only laid-out elements take part; a plain object below a canvas hides its subtree.
    if (!isRoot && !obj.getComponent<RectTransform>()) return;
    for (auto* g : obj.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    if (!isRoot) {
        Rect screen = obj.getComponent<RectTransform>()->screenRect();
        if (canvas.throughCamera() && hooked_) {
            // The camera's image is displaced by its effects (a shake): so is what it draws.
            const Vec2 d = hooked_->imageDisplacement();
            screen.x += d.x;
            screen.y += d.y;
        }
        for (auto* g : obj.getComponents<UiGraphic>()) {
            if (!g->enabled()) continue;
            out.push_back(Element{g, &canvas, screen, canvas.scale(), alpha, interactable, blocks});
        }
    }
    for (const Transform* child : t.children()) visit(*child, canvas, alpha, interactable, blocks, out);
}

std::vector<UiSystem::Element> UiSystem::elements() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && rootCanvasOf(c->gameObject()) == c) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Element> out;
    for (Canvas* c : canvases) visit(c->gameObject().transform(), *c, 1, true, true, out);
    return out;
}

void UiSystem::draw(Renderer& renderer) {
    for (const Element& e : elements()) {
        if (e.alpha <= 0) continue;
        engine_.guarded(*e.graphic, "draw", [&] { e.graphic->draw(renderer, e.screenRect, e.pixelsPerUnit, e.alpha); });
    }
}

std::optional<UiSystem::Element> UiSystem::hitTest(Vec2 p) const {
    const auto all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->screenRect.contains(p)) return *it;
    return std::nullopt;
}

std::optional<Vec2> UiSystem::pointerPosition(int pointerId) const {
    const Input& in = engine_.input();
    if (pointerId == 0) return in.mousePosition();
    for (const Touch& t : in.touches())
        if (t.fingerId == pointerId) return t.position;
    return std::nullopt;
}

bool UiSystem::isPointerOverUi(int pointerId) const {
    auto p = pointerPosition(pointerId);
    return p && hitTest(*p).has_value();
}

Component* UiSystem::handlerAt(Vec2 p) const {
    auto hit = hitTest(p);
    if (!hit || !hit->interactable) return nullptr;
    // The nearest handler on the hit element or above it, within its canvas.
    for (const Transform* t = &hit->graphic->transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* h = dynamic_cast<UiPointerHandler*>(c);
            if (h && c->isActiveAndEnabled()) return h->acceptsPointer() ? c : nullptr;
        }
        if (&t->gameObject() == &hit->canvas->gameObject()) break;
    }
    return nullptr;
}

void UiSystem::send(Component* handler, int event, int pointerId) {
    if (!handler || !handler->isAlive()) return;
    auto* h = dynamic_cast<UiPointerHandler*>(handler);
    if (!h) return;
    engine_.guarded(*handler, "pointer event", [&] { h->pointerEvent(static_cast<UiPointerEvent>(event), pointerId); });
}

void UiSystem::moveTo(Component* handler, int pointerId, Vec2 position) {
    if (!handler || !handler->isAlive()) return;
    if (auto* h = dynamic_cast<UiPointerHandler*>(handler))
        engine_.guarded(*handler, "pointer event", [&] { h->pointerAt(pointerId, position); });
}

void UiSystem::endOfFrame(Engine&) {
    hookRenderer();
    processInput();
    // Looked for only in a frame with a press, not every frame.
    if (engine_.input().anyKeyDown()) processShortcuts();
}

namespace {

// Whether the button can be clicked now: active, enabled, interactable, and no group above it
// (within its canvas) switches interaction off.
bool clickableNow(const UiButton& b) {
    if (!b.isActiveAndEnabled() || !b.interactable) return false;
    for (const Transform* t = &b.transform(); t; t = t->parent()) {
        for (const auto* g : t->gameObject().getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace

void UiSystem::processShortcuts() {
    const Input& in = engine_.input();
    // One click per key: the front-most canvas first, then the latest in hierarchy order.
    std::vector<std::pair<Key, std::pair<int, UiButton*>>> chosen;
    for (UiButton* b : engine_.findObjectsOfType<UiButton>()) {
        if (b->shortcutKeys.empty() || !clickableNow(*b)) continue;
        const Canvas* canvas = rootCanvasOf(b->gameObject());
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        for (Key k : b->shortcutKeys) {
            if (!in.getKeyDown(k)) continue;
            auto it = std::find_if(chosen.begin(), chosen.end(), [k](const auto& c) { return c.first == k; });
            if (it == chosen.end()) chosen.push_back({k, {canvas->sortingOrder, b}});
            else if (canvas->sortingOrder >= it->second.first) it->second = {canvas->sortingOrder, b};
        }
    }
    std::vector<UiButton*> clicked;
    for (const auto& [key, pick] : chosen) {
        UiButton* b = pick.second;
        // A button answering two keys pressed together clicks once.
        if (std::find(clicked.begin(), clicked.end(), b) != clicked.end()) continue;
        clicked.push_back(b);
        engine_.guarded(*b, "shortcut key", [b] { b->Click(); });
    }
}

void UiSystem::processInput() {
    const Input& in = engine_.input();
    std::vector<PointerNow> now;
    // Without a mouse the position rests at the origin; hovering starts once it was used.
    if (!mouseSeen_ && (in.mousePosition() != Vec2{} || in.getMouseButton(0) || in.getMouseButtonUp(0)))
        mouseSeen_ = true;
    if (mouseSeen_)
        now.push_back({0, in.mousePosition(), in.getMouseButtonDown(0), in.getMouseButtonUp(0), false, false});
    for (const Touch& t : in.touches()) {
        PointerNow p{t.fingerId, t.position};
        p.down = t.phase == Touch::Phase::Began;
        p.up = t.phase == Touch::Phase::Ended;
        p.canceled = t.phase == Touch::Phase::Canceled;
        p.leaving = p.up || p.canceled;
        now.push_back(p);
    }
    // Touches that vanished without an end (input reset): they leave what they touched.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(now.begin(), now.end(), [&](const PointerNow& p) { return p.id == it->first; });
        if (present) { ++it; continue; }
        send(it->second.hovered.get(), static_cast<int>(UiPointerEvent::Exit), it->first);
        it = pointers_.erase(it);
    }

    for (const PointerNow& p : now) {
        PointerState& s = pointers_[p.id];
        Component* under = handlerAt(p.position);
        if (s.hovered.get() != under) {
            send(s.hovered.get(), static_cast<int>(UiPointerEvent::Exit), p.id);
            s.hovered.reset(under);
            send(under, static_cast<int>(UiPointerEvent::Enter), p.id);
        }
        if (p.down) {
            s.pressed.reset(under);
            selected_.reset(under ? &under->gameObject() : nullptr);
            moveTo(under, p.id, p.position);
            send(under, static_cast<int>(UiPointerEvent::Down), p.id);
        } else if (!p.canceled) {
            moveTo(s.pressed.get(), p.id, p.position);
        }
        if (p.up || p.canceled) {
            Component* pressed = s.pressed.get();
            s.pressed.reset();
            send(pressed, static_cast<int>(UiPointerEvent::Up), p.id);
            // A canceled touch was taken away by the system, not released by the player.
            if (p.up && pressed && pressed == under) send(pressed, static_cast<int>(UiPointerEvent::Click), p.id);
        }
        if (p.leaving) {
            send(s.hovered.get(), static_cast<int>(UiPointerEvent::Exit), p.id);
            pointers_.erase(p.id);
        }
    }
}

}  // namespace rt
