// Shared by the physics components: finding the physics system of their engine.
#pragma once
#include <cstdint>

namespace rt {

class Component;
class Physics;

namespace detail {

// The engine's physics system; when none is installed, says so in the log (once while the
// message is kept) and returns nullptr.
Physics* physicsFor(Component& c);

// Creation order of colliders and bodies, which breaks ties so that runs repeat exactly.
std::uint64_t nextSerial();

}  // namespace detail
}  // namespace rt
