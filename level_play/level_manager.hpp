// Loads the numbered level map of scenes that pick their level by number: the map of
// GlobalValue::levelPlaying when the game defaults object is there (the game was started from
// its menus), else a copy of testLevelMap so that the scene can be played on its own. A scene
// that already carries a level map gets none.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class LevelManager : public rt::Component {
public:
    static rt::Ref<LevelManager> Instance;

    // The map used without the game defaults object (a template, {"asset": "prefabs/..."}).
    rt::Ref<rt::GameObject> testLevelMap;

    // Resource path of a numbered level map: "LevelMap/Final Level/Level Map 3".
    static std::string levelMapPath(int number);

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<LevelManager>& c) {
        c.field("testLevelMap", &LevelManager::testLevelMap);
    }
};
