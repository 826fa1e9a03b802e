/*
 * Swaps the quad's material for the one belonging to the current world. Each check returns early
 * with its own warning, so the assignment at the end is reached only with a renderer, a handler, a
 * valid index and a material.
 */
#include "level_play/bg_manager.hpp"

#include <string>

#include "game_data/game_handler.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/render/mesh_renderer.hpp"

void BgManager::start() {
    // Whatever goes wrong, the quad keeps the material it was given in its data.
    const std::string where = "BgManager on '" + gameObject().path() + "': ";
    auto* quad = gameObject().getComponent<rt::MeshRenderer>();
    if (!quad) {
        log().warning(where + "no MeshRenderer on the object; no background is set");
        return;
    }
    const GameHandler* handler = GameHandler::instnace.get();
    if (!handler) {
        log().warning(where + "there is no GameHandler to tell the world; the background is left as it is");
        return;
    }
    const int world = handler->worldN;
    // The negative test must come first, as the cast would turn a negative index into a huge one.
    // With three materials, worlds 0 to 2 pass and 3 is refused.
    if (world < 0 || static_cast<std::size_t>(world) >= Bg.size()) {
        log().warning(where + "field 'Bg' has " + std::to_string(Bg.size()) + " material(s), none for world index " +
                      std::to_string(world) + "; the background is left as it is");
        return;
    }
    const auto& material = Bg[static_cast<std::size_t>(world)];
    if (!material) {
        log().warning(where + "field 'Bg[" + std::to_string(world) + "]' has no material; the background is left "
                      "as it is");
        return;
    }
    quad->material = material;
}

RT_REGISTER_COMPONENT(BgManager);
