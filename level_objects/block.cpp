#include "level_objects/block.hpp"

void Block::BoxHit() {
    isShowed = true;
    ++hitCount;
}

RT_REGISTER_COMPONENT(Block);
