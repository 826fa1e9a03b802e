// A label that always shows the stored coins, for the menus and the shop.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class MainMenuUpdateCoins : public rt::Component {
public:
    void update() override;

    static void describe(rt::ComponentClass<MainMenuUpdateCoins>&) {}
};
