// Set-up of the animation layer: its component classes and the loader of controller files.
#pragma once

namespace rt {

class Engine;

// Registers the Animator class under the name "Animator" (once, however often it is called).
void registerAnimComponents();
// Registers the loader of animator controller files with the engine's assets (and the
// component classes, if not yet done). Clip frames load through the sprite loader when a
// controller loads, so that loader must be registered before the first controller is read.
void installAnim(Engine& engine);

}  // namespace rt
