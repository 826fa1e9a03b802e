// Registers the component classes of the drawing layer (SpriteRenderer, Camera,
// MeshRenderer, LineRenderer) by name, for data files. Runs once however often it is called.
#pragma once

namespace rt {

void registerRenderComponents();

}  // namespace rt
