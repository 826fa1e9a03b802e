// A key drawn for show: it bobs in place and, touched by the player, pops up and flies to the
// badge's place on the heads-up display. It does not give the level's key.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Key : public rt::Component {
public:
    // The last key made.
    static rt::Ref<Key> instance;

    void awake() override { instance = this; }
    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
    void setKey();

    static void describe(rt::ComponentClass<Key>& c) { c.op("setKey", &Key::setKey); }
};
