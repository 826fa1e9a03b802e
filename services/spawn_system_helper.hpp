// The effect pool of a level: at level start it makes a fixed number of inactive copies of each
// listed template (effects, projectiles) and later hands them out again in turn, so that nothing
// is created while the level runs. One pool per level scene, reached through `instance`.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class SpawnSystemHelper : public rt::Component {
public:
    // The pool of the current scene. A weak reference: it reads as none from the moment that
    // pool is destroyed, so a later scene never reaches a dead pool.
    static rt::Ref<SpawnSystemHelper> instance;

    // The most copies of one template a pool makes: a pool serves what is on screen at once,
    // and every copy is made at level start, so a larger count only stalls the level's start.
    static constexpr std::int32_t kMaxCopiesPerTemplate = 1000;

    // Level data: templates to copy at level start and the number of copies of each (same index).
    std::vector<rt::Ref<rt::GameObject>> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;
    // Flags each copy hidden from object listings; no effect on play.
    bool hideObjectsInHierarchy = false;
    bool allObjectsLoaded = false;

    // Copies of each template in creation order, and the index of the next one to hand out,
    // both keyed by the template's instance id (not its name: two templates may share a name).
    std::map<std::int32_t, std::vector<rt::Ref<rt::GameObject>>> instantiatedObjects;
    std::map<std::int32_t, std::int32_t> poolCursors;

    // The next copy of sourceObj, taken in turn whether or not it is still in use; activated
    // when asked. None (with a logged message) when sourceObj was not preloaded, has no copies,
    // its copy was destroyed, or no pool exists.
    static rt::GameObject* GetNextObject(const rt::GameObject* sourceObj, bool activateObject);
    // The same, moved to (pos.x, pos.y, 0) before it is activated.
    static rt::GameObject* GetNextObject(const rt::GameObject* sourceObj, bool activateObject, rt::Vec2 pos);
    static void PreloadObject(const rt::GameObject* sourceObj, std::int32_t poolSize);
    static void UnloadObjects(const rt::GameObject* sourceObj);
    // True once the current pool finished its level-start preload; false when there is no pool.
    static bool AllObjectsLoaded();

    // Appends `number` inactive copies of sourceObject to its pool (made at (0, 100, 0), out of sight).
    void addObjectToPool(const rt::GameObject* sourceObject, std::int32_t number);
    // Destroys every copy of sourceObject and forgets its pool.
    void removeObjectsFromPool(const rt::GameObject* sourceObject);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<SpawnSystemHelper>& c) {
        c.field("objectsToPreload", &SpawnSystemHelper::objectsToPreload)
            .field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes)
            .field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy)
            .field("allObjectsLoaded", &SpawnSystemHelper::allObjectsLoaded);
    }

private:
    rt::GameObject* handOut(const rt::GameObject* sourceObj, bool activateObject, const rt::Vec2* pos);
};
