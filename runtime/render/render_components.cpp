/*
 * Hands the four drawing component types to the reflection layer under fixed names, inside the
 * initialiser of a function-local static, so the language makes simultaneous first callers wait
 * for one run.
 */
#include "runtime/render/render_components.hpp"

#include "runtime/reflect/component_class.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {

void registerRenderComponents() {
    static const bool done = [] {
        registerComponent<SpriteRenderer>("SpriteRenderer");
        registerComponent<Camera>("Camera");
        registerComponent<MeshRenderer>("MeshRenderer");
        registerComponent<LineRenderer>("LineRenderer");
        return true;
    }();
    (void)done;
}

}  // namespace rt
