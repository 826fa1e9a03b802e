// Layer masks and the hit record of physics queries.
#pragma once
#include <cstdint>

#include "runtime/math/vec.hpp"

namespace rt {

class Collider;
class GameObject;

// Bit n set: layer n is included.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Vec2 point;          // where the ray or shape first touches the collider (world space)
    Vec2 normal;         // unit surface normal there, facing the caster
    float distance = 0;  // along the direction from the start
    float fraction = 0;  // distance / the query's distance (0 for unlimited queries)
    Collider* collider = nullptr;

    // The hit collider's object.
    GameObject* gameObject() const;
};

}  // namespace rt
