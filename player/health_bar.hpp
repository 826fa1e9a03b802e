// The row of heart icons on the heads-up display: one per heart of the player, white while the
// heart is kept, black once lost.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_image.hpp"

class HealthBar : public rt::Component {
public:
    // Its image is the first heart; the others are copies of it, placed to its right.
    rt::Ref<rt::GameObject> healthIcon;
    std::vector<rt::Ref<rt::UiImage>> hearthIcons;

    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<HealthBar>& c) {
        c.field("healthIcon", &HealthBar::healthIcon).field("hearthIcons", &HealthBar::hearthIcons);
    }

private:
    void onHealthChange(int health);
    int listener_ = 0;
};
