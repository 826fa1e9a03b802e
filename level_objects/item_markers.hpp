// Marks without data or behaviour: a coin (the magnet finds coins by the tag "Coin") and the
// god-mode star (the player reacts to the tag "GodItem").
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Coin : public rt::Component {
public:
    static void describe(rt::ComponentClass<Coin>&) {}
};

class ItemGodStar : public rt::Component {
public:
    static void describe(rt::ComponentClass<ItemGodStar>&) {}
};
