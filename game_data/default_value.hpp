// The game defaults object: starting coins, the dart cap, unlimited darts, shop prices and the
// keyboard bindings. One lives for the whole run: the first registers as Instance and is kept
// across scene loads; a copy that comes with a later scene removes itself.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "game_data/key_bindings.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/reflect/component_class.hpp"

class DefaultValue : public rt::Component, public KeyBindings {
public:
    // The live defaults object; reads as none once it is destroyed.
    static rt::Ref<DefaultValue> Instance;

    // Stored coins before the first write.
    int defaultCoin = 100;
    // Dart cap, handed to GlobalValue::normalBulletLimited before the first frame.
    int normalBulletLimited = 6;
    // Unlimited darts: none is counted or stored.
    bool defaultBulletMax = false;
    int livePrice = 10;
    int bulletPrice = 10;

    void awake() override;
    // The player's own keys for a binding ("keyJump", "Z PadA"), stored; and back to the defaults.
    bool RebindKeys(std::string field, std::string keys);
    bool ResetKeys(std::string field);
    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<DefaultValue>& c) {
        c.field("defaultCoin", &DefaultValue::defaultCoin)
            .field("normalBulletLimited", &DefaultValue::normalBulletLimited)
            .field("defaultBulletMax", &DefaultValue::defaultBulletMax)
            .field("livePrice", &DefaultValue::livePrice)
            .field("bulletPrice", &DefaultValue::bulletPrice);
        KeyBindings::describeKeys(c);
        c.op("RebindKeys", &DefaultValue::RebindKeys).op("ResetKeys", &DefaultValue::ResetKeys);
    }
};
