/*
 * Turns pointer events into button state and reactions. Each event first updates the lists of
 * hovering and pressing pointer ids, then runs the matching data bindings, then the code
 * listeners. Click() is the entry for presses made without a pointer.
 */
#include "runtime/ui/ui_button.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/ui/ui_system.hpp"

namespace rt {

namespace {

void drop(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
// Keeps each id at most once, so a repeated Enter or Down needs just one Exit or Up to undo it.
void add(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

void UiButton::addClickListener(std::function<void()> onClicked) {
    listeners_.push_back([fn = std::move(onClicked)](UiPointerEvent e, int) {
        if (e == UiPointerEvent::Click) fn();
    });
}

void UiButton::Click() {
    // This path does not go through acceptsPointer(), so the check is made here.
    if (!interactable) return;
    // Clicked without a pointer, it is still the object chosen, as a pressed one is.
    if (auto* ui = engine().system<UiSystem>()) ui->setSelected(&gameObject());
    runBindings(*this, onClick, "onClick");
}

// State changes before the reactions run: isPressed() is already true during onDown, and during
// onUp it no longer counts the released pointer. There is no test of interactable here; the sender
// is expected to ask acceptsPointer().
void UiButton::pointerEvent(UiPointerEvent event, int pointerId) {
    switch (event) {
        case UiPointerEvent::Enter: add(hovering_, pointerId); break;
        case UiPointerEvent::Exit: drop(hovering_, pointerId); break;
        case UiPointerEvent::Down:
            add(pressing_, pointerId);
            runBindings(*this, onDown, "onDown");
            break;
        case UiPointerEvent::Up:
            drop(pressing_, pointerId);
            runBindings(*this, onUp, "onUp");
            break;
        case UiPointerEvent::Click: runBindings(*this, onClick, "onClick"); break;
    }
    notify(event, pointerId);
}

// Pointers held at this moment are forgotten, otherwise the button could come back still reading
// as hovered or pressed.
void UiButton::onDisable() {
    hovering_.clear();
    pressing_.clear();
}

void UiButton::notify(UiPointerEvent event, int pointerId) {
    // A listener may add another; iterate over a copy so the loop stays valid.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l(event, pointerId);
}

void UiButton::describe(ComponentClass<UiButton>& c) {
    c.field("interactable", &UiButton::interactable)
        .field("onClick", &UiButton::onClick)
        .field("onDown", &UiButton::onDown)
        .field("onUp", &UiButton::onUp)
        .field("shortcutKeys", &UiButton::shortcutKeys);
    c.op("Click", &UiButton::Click);
}

}  // namespace rt
