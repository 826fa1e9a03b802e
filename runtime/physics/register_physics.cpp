// Registration of the physics component classes. Done by a function rather than static
// registration: the runtime is a static library, and the linker drops unreferenced objects.
#include <mutex>

#include "runtime/physics/body.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "runtime/physics/edge_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"

namespace rt {

void registerPhysicsComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerComponent<Body>("Body");
        registerComponent<Collider>("Collider");
        registerComponent<BoxCollider>("BoxCollider");
        registerComponent<CircleCollider>("CircleCollider");
        registerComponent<PolygonCollider>("PolygonCollider");
        registerComponent<EdgeCollider>("EdgeCollider");
    });
}

}  // namespace rt
