// A box in the level that the player bumps from below. A hidden one (tag "HiddenBox") cannot be
// seen or stood on until its first bump reveals it; the collision controller reads `isShowed`
// to decide whether it is solid.
//
// For now the box only records that it was revealed and how often it was hit: the items it
// hands out and its bump animation come with the rest of the pickups.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Block : public rt::Component {
public:
    // Revealed: solid from every side (a hidden box only stops bodies moving up into it).
    bool isShowed = false;
    // Bumps received so far.
    int hitCount = 0;

    // A bump from below: reveals the box.
    void BoxHit();

    static void describe(rt::ComponentClass<Block>& c) {
        c.field("isShowed", &Block::isShowed).field("hitCount", &Block::hitCount);
        c.op("BoxHit", &Block::BoxHit);
    }
};
