#include "services/spawn_system_helper.hpp"

#include "runtime/log/log.hpp"

#include <algorithm>
#include <string>

#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(SpawnSystemHelper);

rt::Ref<SpawnSystemHelper> SpawnSystemHelper::instance;

namespace {

// Set once "no pool" was reported by AllObjectsLoaded, which callers poll every frame; a new
// pool clears it so that a later fault is reported again.
bool noPoolReported = false;

std::string describeTemplate(const rt::GameObject& obj) {
    return "'" + obj.name() + "' (id " + std::to_string(obj.instanceId()) + ")";
}

// Without a pool there is no pool's log to write to: the template's engine is used, and when
// the caller gave no template either, the running engine's.
void reportNoPool(const char* operation, const rt::GameObject* sourceObj) {
    std::string msg = std::string("SpawnSystemHelper.") + operation + ": there is no pool in this scene";
    if (sourceObj) msg += " (asked for " + describeTemplate(*sourceObj) + ")";
    msg += "; add a SpawnSystemHelper to the level";
    if (sourceObj && sourceObj->enginePtr()) sourceObj->engine().log().error(msg);
    else rt::Log::current().error(msg);
}

}  // namespace

rt::GameObject* SpawnSystemHelper::GetNextObject(const rt::GameObject* sourceObj, bool activateObject) {
    if (!instance) {
        reportNoPool("GetNextObject", sourceObj);
        return nullptr;
    }
    return instance->handOut(sourceObj, activateObject, nullptr);
}

rt::GameObject* SpawnSystemHelper::GetNextObject(const rt::GameObject* sourceObj, bool activateObject, rt::Vec2 pos) {
    if (!instance) {
        reportNoPool("GetNextObject", sourceObj);
        return nullptr;
    }
    return instance->handOut(sourceObj, activateObject, &pos);
}

void SpawnSystemHelper::PreloadObject(const rt::GameObject* sourceObj, std::int32_t poolSize) {
    if (!instance) {
        reportNoPool("PreloadObject", sourceObj);
        return;
    }
    instance->addObjectToPool(sourceObj, poolSize);
}

void SpawnSystemHelper::UnloadObjects(const rt::GameObject* sourceObj) {
    if (!instance) {
        reportNoPool("UnloadObjects", sourceObj);
        return;
    }
    instance->removeObjectsFromPool(sourceObj);
}

bool SpawnSystemHelper::AllObjectsLoaded() {
    if (!instance) {
        if (!noPoolReported) reportNoPool("AllObjectsLoaded", nullptr);
        noPoolReported = true;
        return false;
    }
    return instance->allObjectsLoaded;
}

rt::GameObject* SpawnSystemHelper::handOut(const rt::GameObject* sourceObj, bool activateObject, const rt::Vec2* pos) {
    if (!sourceObj) {
        log().error("SpawnSystemHelper.GetNextObject: no template given (an empty reference in the caller's data?)");
        return nullptr;
    }
    const std::int32_t id = sourceObj->instanceId();
    auto cursor = poolCursors.find(id);
    if (cursor == poolCursors.end()) {
        log().error("SpawnSystemHelper: " + describeTemplate(*sourceObj) +
                    " has not been preloaded; list it in objectsToPreload of the pool on '" + gameObject().path() + "'");
        return nullptr;
    }
    auto& copies = instantiatedObjects[id];
    if (copies.empty()) {
        log().error("SpawnSystemHelper: " + describeTemplate(*sourceObj) +
                    " was preloaded with no copies; give it a count above 0 in objectsToPreloadTimes");
        return nullptr;
    }
    const auto count = static_cast<std::int32_t>(copies.size());
    std::int32_t index = cursor->second;
    if (index < 0 || index >= count) index = 0;
    cursor->second = index + 1;
    if (count <= cursor->second) cursor->second = 0;

    rt::GameObject* copy = copies[static_cast<std::size_t>(index)].get();
    if (!copy) {
        log().warning("SpawnSystemHelper: copy " + std::to_string(index) + " of " + describeTemplate(*sourceObj) +
                      " was destroyed by something else; nothing handed out");
        return nullptr;
    }
    if (pos) copy->transform().setPosition(rt::Vec3{pos->x, pos->y, 0});
    if (activateObject) copy->setActive(true);
    // Its activation steps may have destroyed it; a dying object is no use to the caller.
    return copy->isAlive() ? copy : nullptr;
}

void SpawnSystemHelper::addObjectToPool(const rt::GameObject* sourceObject, std::int32_t number) {
    if (!sourceObject) {
        log().error("SpawnSystemHelper.addObjectToPool on '" + gameObject().path() + "': no template given");
        return;
    }
    const std::int32_t id = sourceObject->instanceId();
    if (!instantiatedObjects.contains(id)) {
        instantiatedObjects[id] = {};
        poolCursors[id] = 0;
    }
    if (number <= 0) {
        log().warning("SpawnSystemHelper: " + describeTemplate(*sourceObject) + " asked for " + std::to_string(number) +
                      " copies; none made");
        return;
    }
    const std::int32_t made = static_cast<std::int32_t>(instantiatedObjects[id].size());
    if (number > kMaxCopiesPerTemplate - made) {
        log().error("SpawnSystemHelper: " + describeTemplate(*sourceObject) + " asked for " + std::to_string(number) +
                    " copies; a pool makes at most " + std::to_string(kMaxCopiesPerTemplate) +
                    " of one template, so " + std::to_string(std::max(0, kMaxCopiesPerTemplate - made)) +
                    " are made");
        number = std::max(0, kMaxCopiesPerTemplate - made);
    }
    const rt::Quat rotation = sourceObject->transform().rotation();
    for (std::int32_t i = 0; i < number; ++i) {
        // Made far above the level so that the one frame of life a copy gets before it is
        // deactivated shows nowhere.
        rt::GameObject* copy = engine().instantiate(*sourceObject, rt::Vec3{0, 100, 0}, rotation);
        if (!copy) {
            log().error("SpawnSystemHelper: a copy of " + describeTemplate(*sourceObject) + " could not be made");
            continue;
        }
        copy->setActive(false);
        if (hideObjectsInHierarchy) copy->hideInListing = true;
        // Looked up again: a copy's own awake may have preloaded other templates.
        instantiatedObjects[id].push_back(copy);
    }
}

void SpawnSystemHelper::removeObjectsFromPool(const rt::GameObject* sourceObject) {
    if (!sourceObject) {
        log().error("SpawnSystemHelper.removeObjectsFromPool on '" + gameObject().path() + "': no template given");
        return;
    }
    const std::int32_t id = sourceObject->instanceId();
    auto it = instantiatedObjects.find(id);
    if (it == instantiatedObjects.end()) {
        log().warning("SpawnSystemHelper: there are no preloaded objects for " + describeTemplate(*sourceObject));
        return;
    }
    auto& copies = it->second;
    while (!copies.empty()) {
        rt::GameObject* copy = copies.back().get();
        copies.pop_back();
        engine().destroy(copy);  // a copy already destroyed elsewhere reads as none: nothing to do
    }
    instantiatedObjects.erase(it);
    poolCursors.erase(id);
}

void SpawnSystemHelper::awake() {
    if (instance && instance.get() != this)
        log().warning("SpawnSystemHelper on '" + gameObject().path() +
                      "': there should be only one pool per scene; it replaces the one on '" +
                      instance->gameObject().path() + "'");
    instance = this;
    noPoolReported = false;
}

void SpawnSystemHelper::start() {
    // The pool that replaced this one may be gone already; this one then serves the scene.
    if (!instance) instance = this;
    allObjectsLoaded = false;
    std::vector<std::string> problems;
    checkFields(problems);
    for (const auto& p : problems) log().error("SpawnSystemHelper on '" + gameObject().path() + "': " + p);
    const std::size_t n = std::min(objectsToPreload.size(), objectsToPreloadTimes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const rt::GameObject* tmpl = objectsToPreload[i].get();
        if (!tmpl) continue;
        // Through the scene's pool: templates listed on an extra pool still reach the one that
        // GetNextObject asks.
        // Capped here as checkFields said above, so that the pool does not say it again.
        PreloadObject(tmpl, std::min(objectsToPreloadTimes[i], kMaxCopiesPerTemplate));
    }
    allObjectsLoaded = true;
}

void SpawnSystemHelper::checkFields(std::vector<std::string>& problems) const {
    const std::size_t n = std::min(objectsToPreload.size(), objectsToPreloadTimes.size());
    if (objectsToPreload.size() != objectsToPreloadTimes.size())
        problems.push_back("objectsToPreload has " + std::to_string(objectsToPreload.size()) +
                           " entries but objectsToPreloadTimes has " + std::to_string(objectsToPreloadTimes.size()) +
                           "; only the first " + std::to_string(n) + " are preloaded");
    for (std::size_t i = 0; i < n; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        if (!objectsToPreload[i].get()) problems.push_back("field 'objectsToPreload" + at + "' names no object; skipped");
        if (objectsToPreloadTimes[i] > kMaxCopiesPerTemplate)
            problems.push_back("field 'objectsToPreloadTimes" + at + "': " + std::to_string(objectsToPreloadTimes[i]) +
                               " copies is more than a pool makes of one template (" +
                               std::to_string(kMaxCopiesPerTemplate) + "); " + std::to_string(kMaxCopiesPerTemplate) +
                               " are made");
    }
}

void SpawnSystemHelper::onDestroy() {
    // raw(): this pool already reads as dead while its destruction steps run.
    if (instance.raw() == this) instance.reset();
}
