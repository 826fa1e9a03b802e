/*
 * Shows short messages over points of the world by moving an interface element to the matching
 * screen point. ShowText takes a copy through SpawnSystemHelper, parents it to the menu, hands it
 * the message, colour and world point, and activates it last. From then on the copy's own
 * lateUpdate repeats the projection through place.
 */
#include "menus/floating_text.hpp"

#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "services/spawn_system_helper.hpp"

rt::Ref<FloatingTextManager> FloatingTextManager::Instance;

void FloatingText::awake() {
    if (!floatingText) floatingText = gameObject().getComponentInChildren<rt::UiText>(true);
}

void FloatingText::SetText(const std::string& text, rt::Color color) {
    if (!floatingText) return;
    floatingText->text = text;
    floatingText->color = color;
}

void FloatingText::SetText(const std::string& text, rt::Color color, rt::Vec2 worldPos) {
    SetText(text, color);
    currentPos = worldPos;
    place();
}

void FloatingText::lateUpdate() { place(); }

void FloatingText::place() {
    const rt::Camera* cam = rt::Camera::main(engine());
    if (!cam) return;
    const rt::Vec3 screen = cam->worldToScreenPoint(rt::Vec3(currentPos.x, currentPos.y, 0));
    rt::RectTransform* rect = gameObject().getComponent<rt::RectTransform>();
    const rt::Canvas* canvas = gameObject().getComponentInParent<rt::Canvas>();
    if (!rect || !canvas) {
        // Without a rect or a canvas there are no canvas units to convert to, so the screen point
        // itself becomes the position.
        transform().setPosition(screen);
        return;
    }
    // Interface elements are placed in canvas units from the screen's bottom-left corner.
    const float scale = canvas->scale();
    rect->anchorMin = rect->anchorMax = rt::Vec2(0, 0);
    // At scale 2 the screen point (800, 600) becomes (400, 300); a scale of 0 or less cannot be
    // divided by, so the pixels are used as they are.
    rect->anchoredPosition = scale > 0 ? rt::Vec2(screen.x / scale, screen.y / scale) : rt::Vec2(screen.x, screen.y);
}

void FloatingTextManager::awake() { Instance = this; }

void FloatingTextManager::onDestroy() {
    // Only the registered manager clears the reference: if another has taken over in awake,
    // destroying this one leaves that one registered.
    if (Instance == this) Instance = nullptr;
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, rt::Vec2 ownerPosition) {
    if (!FloatingText) {
        log().error("Need place FloatingText to GameManage object");
        return;
    }
    rt::GameObject* copy = SpawnSystemHelper::GetNextObject(FloatingText.get(), false);
    if (!copy) return;
    // Parented before SetText, because place looks for the canvas among the parents.
    if (MenuController* menu = MenuController::Instance.get()) copy->transform().setParent(&menu->transform(), false);
    // The leading :: names the class; inside this manager the plain name means the template field.
    if (::FloatingText* text = copy->getComponentInChildren<::FloatingText>(true))
        text->SetText(para.message, para.textColor, para.localTextOffset + ownerPosition);
    copy->setActive(true);
}

RT_REGISTER_COMPONENT(FloatingText);
RT_REGISTER_COMPONENT(FloatingTextManager);
