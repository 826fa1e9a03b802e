// The rules every damage dealer shares: the sign a push is built from (zero counts as
// positive), the layer test, the push that throws the player away from a dealer, and the lookup
// of what can be hurt on a touched object.
#pragma once
#include "contracts/ican_take_damage.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"

namespace damage {

// +1 for v >= 0, -1 below: a player exactly above a dealer is pushed right.
inline float signOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

// The layer is in the mask; layers outside 0..31 never are.
inline bool layerInMask(int layer, rt::LayerMask mask) {
    if (layer < 0 || layer > 31) return false;
    const rt::LayerMask bit = rt::LayerMask{1} << layer;
    return (mask | bit) == mask;
}

// Away from the dealer horizontally; up when the player falls, down when it rises or rests.
inline rt::Vec2 pushAway(float playerX, float dealerX, float playerVelocityY, rt::Vec2 push) {
    return {signOf(playerX - dealerX) * push.x, -signOf(playerVelocityY) * push.y};
}

// The first component of the object itself (not its parents) that can be hurt, or none.
ICanTakeDamage* findDamageable(const rt::GameObject& obj);

}  // namespace damage
