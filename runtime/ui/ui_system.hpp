// The interface system: draws every canvas as a screen-space overlay above the world (lowest
// sortingOrder first, elements in hierarchy order, parents before children; a canvas drawn
// through a camera moves with that camera's image, see Canvas::worldCamera) and sends pointer
// events (enter, exit, down, up, click) to the elements under the mouse and each touch, the
// top-most element first. Pointer events are processed at the end of each frame, from that
// frame's input; isPointerOverUi answers at once from the current input.
//
//   rt::Renderer::install(engine, backend);   // first, so the overlay can hook on
//   rt::UiSystem& ui = rt::UiSystem::install(engine);
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/ui/ui_fonts.hpp"

namespace rt {

class Canvas;
class Renderer;
class UiGraphic;

// Registers the interface component classes; runs once however often it is called.
void registerUiComponents();

class UiSystem : public EngineSystem {
public:
    // Overlay order: above the world, below full-screen effects added later.
    static constexpr int kOverlayOrder = 100;

    // Adds the system (or returns the one there) and hooks it on the engine's renderer.
    static UiSystem& install(Engine& engine);

    explicit UiSystem(Engine& engine);

    // What is drawn, in drawing order, as of now.
    struct Element {
        UiGraphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Rect screenRect;
        float pixelsPerUnit = 1;  // canvas scale
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    std::vector<Element> elements() const;
    // The top-most raycast target under a screen point; none over empty screen.
    std::optional<Element> hitTest(Vec2 screenPoint) const;
    // Whether the mouse (0) or a touch (its id) is over an element that blocks pointers now.
    bool isPointerOverUi(int pointerId = 0) const;

    // Draws all canvases now (the renderer's overlay calls it).
    void draw(Renderer& renderer);

    UiFonts& fonts() { return fonts_; }

    // The interface object chosen last: the element whose handler a pointer pressed (pressing
    // where no element takes pointers chooses none), a button clicked by its keys or by code,
    // or what a menu picks with the keys (setSelected). None once that object is gone.
    GameObject* currentSelected() const { return selected_.get(); }
    void setSelected(GameObject* obj) { selected_.reset(obj); }

    void endOfFrame(Engine& engine) override;

private:
    struct PointerState {
        Ref<Component> hovered;
        Ref<Component> pressed;
        bool seen = false;
    };
    struct PointerNow {
        int id;
        Vec2 position;
        bool down = false;
        bool up = false;
        bool canceled = false;
        bool leaving = false;  // a touch that ended: it hovers nothing afterwards
    };
    // Sends the pointer events of this frame's input; runs once a frame, in endOfFrame.
    void processInput();
    // Clicks the buttons whose shortcut keys were pressed this frame.
    void processShortcuts();
    void hookRenderer();
    std::optional<Vec2> pointerPosition(int pointerId) const;
    Component* handlerAt(Vec2 screenPoint) const;
    void send(Component* handler, int event, int pointerId);
    void moveTo(Component* handler, int pointerId, Vec2 position);
    void visit(const Transform& t, Canvas& canvas, float alpha, bool interactable, bool blocks,
               std::vector<Element>& out) const;

    Engine& engine_;
    UiFonts fonts_;
    Renderer* hooked_ = nullptr;
    std::map<int, PointerState> pointers_;
    bool mouseSeen_ = false;
    Ref<GameObject> selected_;
};

}  // namespace rt
