/*
 * When it wakes, picks one template for the level map and instantiates it at the origin, or logs
 * why the scene gets no map. The checks run in a fixed order, and each failure returns before the
 * copy is made. Instance is set ahead of them, so it refers to this manager even when no map is
 * created.
 */
#include "level_play/level_manager.hpp"

#include "game_data/default_value.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"

rt::Ref<LevelManager> LevelManager::Instance;

std::string LevelManager::levelMapPath(int number) {
    return "LevelMap/Final Level/Level Map " + std::to_string(number);
}

void LevelManager::awake() {
    Instance = this;
    // Inactive maps count too: the scene carries its map even while it is switched off.
    if (engine().findObjectOfType<LevelMapType>(true)) {
        log().error("Notice: There are a Level on this scene!");
        return;
    }
    const rt::GameObject* map = nullptr;
    if (DefaultValue::Instance) {
        const std::string path = levelMapPath(GlobalValue::levelPlaying);
        map = engine().assets().loadResource(path);
        // A missing numbered map ends here; testLevelMap is not used in its place.
        if (!map) {
            log().error("LevelManager on '" + gameObject().path() + "': no level map at resource path \"" + path +
                        "\"; no level map is created");
            return;
        }
    } else if (testLevelMap) {
        map = testLevelMap.get();
    } else {
        log().warning("LevelManager on '" + gameObject().path() +
                      "': field 'testLevelMap' is not set and there is no game defaults object; no level map is "
                      "created");
        return;
    }
    engine().instantiate(*map, rt::Vec3{0, 0, 0}, rt::Quat::identity());
}

void LevelManager::onDestroy() {
    // Another manager may have taken Instance since, and that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(LevelManager);
