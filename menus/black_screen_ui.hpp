// A full-screen fade on the interface: shows a colour (black unless told) over the scene, or
// fades it away. Used before a forced scene change and by the story's ends.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_image.hpp"

class BlackScreenUI : public rt::Component {
public:
    // The fade of the current scene, registered before its first frame.
    static rt::Ref<BlackScreenUI> instance;

    rt::Ref<rt::CanvasGroup> canvas;
    rt::Ref<rt::UiImage> image;

    void Show(float timer);
    void Show(float timer, rt::Color color);
    // From opaque, whatever shows now, to transparent.
    void Hide(float timer);

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<BlackScreenUI>& c) {
        c.field("canvas", &BlackScreenUI::canvas).field("image", &BlackScreenUI::image);
        c.op("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
            .op("Hide", &BlackScreenUI::Hide);
    }

private:
    void fadeTo(float alpha, float timer);
};
