// A text that stays over a point of the world: each frame it is placed at the main camera's
// screen point of that world position, so it keeps its place over it while the camera moves.
// FloatingTextManager shows pooled copies of one template with a message, an offset and a colour.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_text.hpp"

class FloatingText : public rt::Component {
public:
    rt::Ref<rt::UiText> floatingText;
    // The world point the text follows.
    rt::Vec2 currentPos;

    void SetText(const std::string& text, rt::Color color);
    void SetText(const std::string& text, rt::Color color, rt::Vec2 worldPos);

    void awake() override;
    void lateUpdate() override;

    static void describe(rt::ComponentClass<FloatingText>& c) {
        c.field("floatingText", &FloatingText::floatingText).field("currentPos", &FloatingText::currentPos);
        c.op("SetText", &FloatingText::setTextByName);
    }

private:
    void setTextByName(std::string text) { SetText(text, floatingText ? floatingText->color : rt::Color::white()); }
    void place();
};

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    rt::Vec2 localTextOffset{0, 1};
    rt::Color textColor{1, 0.92f, 0.016f, 1};

    static void describe(rt::Fields<FloatingTextParameter>& f) {
        f.field("message", &FloatingTextParameter::message)
            .field("localTextOffset", &FloatingTextParameter::localTextOffset)
            .field("textColor", &FloatingTextParameter::textColor);
    }
};

class FloatingTextManager : public rt::Component {
public:
    static rt::Ref<FloatingTextManager> Instance;

    // The template copied from the pool.
    rt::Ref<rt::GameObject> FloatingText;

    void ShowText(const FloatingTextParameter& para, rt::Vec2 ownerPosition);

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<FloatingTextManager>& c) {
        c.field("FloatingText", &FloatingTextManager::FloatingText);
    }
};
