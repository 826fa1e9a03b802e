// Test fixture of the interface tests: an engine drawing into a software framebuffer, a canvas
// and helpers that place elements and read pixels in screen coordinates (origin bottom-left).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"

namespace uitest {

// Receives the operations buttons are bound to (registered in ui_button_test.cpp).
class UiProbe : public rt::Component {
public:
    int presses = 0;
    std::vector<std::string> said;
    void Press() { ++presses; }
    void Say(std::string word) { said.push_back(std::move(word)); }
    static void describe(rt::ComponentClass<UiProbe>& c) { c.op("Press", &UiProbe::Press).op("Say", &UiProbe::Say); }
};

struct UiScene : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Renderer* renderer = nullptr;
    rt::UiSystem* ui = nullptr;
    rt::Canvas* canvas = nullptr;

    // 320x180 is a quarter of the reference 1280x720: one canvas unit is a quarter pixel.
    void SetUp() override { start(320, 180); }

    void start(int w, int h) {
        rt::registerUiComponents();
        renderer = &rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(w, h));
        ui = &rt::UiSystem::install(engine);
        canvas = addCanvas("Canvas", 0);
    }

    rt::Canvas* addCanvas(const std::string& name, int order) {
        rt::GameObject* o = engine.createObject(name);
        auto* c = o->addComponent<rt::Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // An element with both anchors at the parent's bottom-left: `r` is its rectangle in the
    // parent's units.
    rt::GameObject* element(const std::string& name, rt::Rect r, rt::GameObject* parent = nullptr) {
        rt::GameObject* p = parent ? parent : &canvas->gameObject();
        rt::GameObject* o = engine.createObject(name, &p->transform());
        auto* rt = o->addComponent<rt::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }

    rt::UiImage* image(const std::string& name, rt::Rect r, rt::Color c, rt::GameObject* parent = nullptr) {
        auto* img = element(name, r, parent)->addComponent<rt::UiImage>();
        img->color = c;
        return img;
    }

    rt::Image frame() {
        engine.frame();
        renderer->render();
        auto shot = renderer->capture();
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : rt::Image();
    }

    // Pixel by screen coordinates, y up.
    static rt::Rgba8 at(const rt::Image& img, int x, int y) { return img.pixel(x, img.height() - 1 - y); }
};

inline std::string show(rt::Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

}  // namespace uitest
