/*
 * Registers the particle component through a function-local static, whose initialiser runs only
 * once.
 */
#include "runtime/particles/particle_system.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

void registerParticleComponents() {
    static const bool done = registerComponent<ParticleSystem>("ParticleSystem");
    (void)done;
}

}  // namespace rt
