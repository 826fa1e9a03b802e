// Set-up of the animation layer: its component classes and the loader of controller files.
#pragma once

namespace rt {

class Engine;

// Registers the Animator class under the name "Animator" (once, however often it is called).
void registerAnimComponents();
// Registers the loader of animator controller files with the engine's assets (and the
// component classes, if not yet done). The sprites of clip frames load through the sprite
// loader, so install the drawing layer first.
void installAnim(Engine& engine);

}  // namespace rt
