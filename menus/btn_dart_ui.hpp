// The on-screen dart button: a click throws, and its counter shows the dart stock ("-/-" when
// darts are not counted), red while the stock is full.
#pragma once
#include <cstdint>
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_text.hpp"

class BtnDartUI : public rt::Component {
public:
    rt::Ref<rt::UiText> bulletTxt;

    void OnBtnPress();

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<BtnDartUI>& c) {
        c.field("bulletTxt", &BtnDartUI::bulletTxt);
        c.op("OnBtnPress", &BtnDartUI::OnBtnPress);
    }

private:
    // What the counter last showed was read at this many store commits, under these rules.
    bool shown_ = false;
    std::uint64_t commits_ = 0;
    bool unlimited_ = false;
    int cap_ = 0;
    const rt::UiText* text_ = nullptr;
};
