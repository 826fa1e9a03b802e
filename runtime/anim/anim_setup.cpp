/*
 * Makes the animation layer known to the engine: first the Animator component class, then the
 * function that turns controller files into AnimatorController assets.
 */
#include "runtime/anim/anim_setup.hpp"

#include "runtime/anim/animator.hpp"
#include "runtime/anim/controller_loader.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

void registerAnimComponents() {
    [[maybe_unused]] static const bool once = registerComponent<Animator>("Animator");
}

void installAnim(Engine& engine) {
    registerAnimComponents();
    engine.assets().registerLoader<AnimatorController>(&loadAnimatorController);
}

}  // namespace rt
