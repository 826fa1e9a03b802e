// Layer masks, the filter every physics query takes, and the hit record of ray and shape casts.
#pragma once
#include <cstdint>
#include <optional>

#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

class Collider;
class GameObject;

// Bit n set: layer n is included.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// What a query may hit: colliders on the layers of `mask`, and triggers unless `hitTriggers`
// says otherwise (unset: the physics' queriesHitTriggers setting). A bare mask converts, so a
// query on some layers reads `raycast(origin, dir, 5, groundMask)`.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    std::optional<bool> hitTriggers;

    QueryFilter() = default;
    QueryFilter(LayerMask layers, std::optional<bool> triggers = std::nullopt)  // NOLINT: a mask is a filter
        : mask(layers), hitTriggers(triggers) {}
};

// A hit is a value that may be kept as long as wanted: its collider is a weak reference that
// reads as none once the collider is destroyed, so a kept hit never points at freed memory.
struct RaycastHit {
    Vec2 point;          // where the ray or shape first touches the collider (world space)
    Vec2 normal;         // unit surface normal there, facing the caster
    float distance = 0;  // along the direction from the start
    float fraction = 0;  // distance / the query's distance (0 for unlimited queries)
    Ref<Collider> collider;

    // The hit collider's object (none once the collider is destroyed).
    GameObject* gameObject() const;
};

}  // namespace rt
