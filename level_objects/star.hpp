// One pull of the magnet on a coin: moves its object straight at the player every frame. A coin
// gains one per physics step inside the magnet's reach, so the pulls add up. A pull ends when the
// coin is taken: from then on the coin flies to the counter, and the pulls, which by then outrun
// its flight, would hold it at the player for good.
#pragma once
#include "level_objects/item_type.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Star : public rt::Component {
public:
    // Units per second.
    float speed = 2;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<Star>& c) { c.field("speed", &Star::speed); }

private:
    rt::Ref<ItemType> item_;
};
