// A pressable element. Its reactions are bindings in data (object, component type, operation
// and an optional argument, called by name) plus listeners added by code. A click is a press
// and a release of the same pointer over the same button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_binding.hpp"

namespace rt {

enum class UiPointerEvent { Enter, Exit, Down, Up, Click };

// Anything on an interface element that wants pointer events (buttons, sliders).
// The interface system sends them to the first handler on the hit element or its ancestors.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void pointerEvent(UiPointerEvent event, int pointerId) = 0;
    // False: the element still blocks pointers but takes no events (a greyed-out button).
    virtual bool acceptsPointer() const { return true; }
    // Where a pointer is, sent before its Down and then each frame while it holds this handler
    // (dragging a slider's handle).
    virtual void pointerAt(int /*pointerId*/, Vec2 /*screenPos*/) {}
};

class UiButton : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    std::vector<UiBinding> onClick;
    std::vector<UiBinding> onDown;
    std::vector<UiBinding> onUp;
    // Keys that click it while it can be clicked, so that a window is used without a pointer:
    // typically the pad's A (and Return) on a window's main button and the pad's B on its way
    // back. Of several buttons answering the same press, the one on the front-most canvas wins.
    std::vector<Key> shortcutKeys;

    using Listener = std::function<void(UiPointerEvent event, int pointerId)>;
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void addClickListener(std::function<void()> onClicked);

    // Pointers over it / holding it down right now.
    bool isHovered() const { return !hovering_.empty(); }
    bool isPressed() const { return !pressing_.empty(); }
    // Runs the click reactions as if it had been clicked (keyboard and pad navigation, scripts).
    void Click();

    void pointerEvent(UiPointerEvent event, int pointerId) override;
    bool acceptsPointer() const override { return interactable; }
    void onDisable() override;

    static void describe(ComponentClass<UiButton>& c);

private:
    void notify(UiPointerEvent event, int pointerId);

    std::vector<Listener> listeners_;
    std::vector<int> hovering_;
    std::vector<int> pressing_;
};

}  // namespace rt
