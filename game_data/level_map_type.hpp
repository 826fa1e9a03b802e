// The settings of one level map: its kind (plain or boss fight), life and dart rules, the
// control layout and the scene to open after it. Each map registers itself as Instance when
// it is created, so the interface and the control input can read the map being played.
#pragma once
#include <string>

#include "game_data/level.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class LevelMapType : public rt::Component {
public:
    // The map created last; reads as none once it is destroyed.
    static rt::Ref<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    // Continue at once without spending stored lives.
    bool playerNoLimitLife = false;
    // Darts are not counted.
    bool playerUnlimitedBullet = false;
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    // After a finished level, open sceneName instead of the usual flow.
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<LevelMapType>& c) {
        c.field("levelType", &LevelMapType::levelType)
            .field("playerNoLimitLife", &LevelMapType::playerNoLimitLife)
            .field("playerUnlimitedBullet", &LevelMapType::playerUnlimitedBullet)
            .field("controllerType", &LevelMapType::controllerType)
            .field("forceLoadScene", &LevelMapType::forceLoadScene)
            .field("sceneName", &LevelMapType::sceneName);
    }
};
