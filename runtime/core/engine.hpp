// The engine: one running world of scene objects and the services that hang off it (time,
// input, log, random source, store, assets, scenes and the systems such as physics, drawing
// and sound). Tests create one, run frames, and throw it away; nothing here is global.
//
// One frame, in order:
//   start steps of components that have not started
//   fixed steps, then the systems' physics step with its contact callbacks (skipped while the
//   time scale is 0)
//   per-frame steps
//   routines waiting for a frame, a game-time or real-time delay or a condition resume
//   scheduled calls and delayed destructions that are due
//   late steps
//   routines waiting for the end of the frame resume
//   destruction of what was destroyed this frame; then a requested scene load
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/math/random.hpp"
#include "runtime/time/time.hpp"

namespace rt {

class Assets;
class Scenes;
class Store;
class Engine;

// A service that a higher layer of the runtime supplies and the engine keeps: the asset cache
// and the scene list (runtime/assets), which read objects through the engine. The engine ends
// them and gives them their turn in the frame without knowing their types.
class EngineService {
public:
    virtual ~EngineService() = default;
    // After the frame's destruction, before the systems' end of frame (a requested scene load).
    virtual void afterDestruction(Engine&) {}
};

// A service that takes part in the frame (physics, drawing, sound). Systems are told about
// objects leaving the world so that they can drop what they hold for them.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(Engine&) {}
    virtual void endOfFrame(Engine&) {}
    virtual void objectDestroyed(GameObject&) {}
    virtual void componentDestroyed(Component&) {}
    virtual void sceneUnloaded(Engine&) {}
};

struct EngineConfig {
    double step = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string assetsDir;  // empty: no asset folder (tests that build objects in code)
    std::string prefsPath;  // empty: an in-memory store
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Store& store();
    // Made at first use by the asset layer, which defines these two (runtime/assets).
    Assets& assets();
    Scenes& scenes();

    // ---- systems
    // A system added while the systems are being called (a component asking for one from a
    // tween's callback) joins from the next call on.
    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class S>
    S* system() const {
        for (const auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // ---- the world
    // A new empty object in the world, active unless told otherwise.
    GameObject* createObject(std::string name, Transform* parent = nullptr, bool active = true);
    // A copy of a template or of a live object, with references inside the copy pointed at the
    // copies. Position and rotation are world values; without them the original's are kept.
    GameObject* instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
    // The same copy made inactive: nothing of it wakes or runs until it is activated, so a spare
    // taken of a live object keeps that object's state of the moment, untouched, for later.
    GameObject* instantiateInactive(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                                    std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
    // Destroyed at the end of this frame (or after a game-time delay); reads as none at once.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c);
    void keepAcrossScenes(GameObject* obj);

    // Searches skip inactive objects unless asked.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // By registered class or interface name, in creation order.
    std::vector<Component*> findComponents(std::string_view typeName, bool includeInactive = false);
    // The components `matches` accepts, in creation order (live ones, on active objects unless
    // asked). The first call under a `key` finds them all; from then on the engine keeps that
    // list as components come and go, so a lookup repeated every frame costs what it finds.
    std::vector<Component*> findIndexed(std::string_view key, bool (*matches)(const Component&, std::string_view key),
                                        bool includeInactive = false);
    // Every object of the world in creation order (destroyed ones until the frame ends).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // ---- running
    void frame();
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // ---- used by components and loaders
    std::int32_t newInstanceId() { return nextId_++; }
    // Joins freshly built objects (roots with their children) to the world and activates them.
    void adopt(const std::vector<GameObject*>& roots, std::vector<std::unique_ptr<GameObject>> owned);
    RoutineHandle startRoutine(Component& owner, Routine routine, std::string name);
    void stopRoutine(Component& owner, RoutineHandle h);
    void stopRoutines(Component& owner, std::string_view name);
    void stopAllRoutines(Component& owner);
    void stopRoutinesOf(GameObject& obj);
    void schedule(Component& owner, std::string_view op, float delay, float period);
    void cancelScheduled(const Component& owner, std::string_view op);
    bool isScheduled(const Component& owner, std::string_view op) const;
    // Each step of a component is guarded: a fault in one is logged and the frame goes on.
    template <class F>
    void guarded(Component& c, const char* step, F&& f);
    // Destroys every object not kept across scenes (a scene change). Called from a step, the
    // objects read as gone at once and are freed at the end of the frame.
    void unloadScene();
    bool inFrame() const { return inFrame_; }
    // The object has components that may have a step to run: the step passes visit it (they
    // visit only such objects, in creation order, and drop those left with nothing to run).
    void noteSteps(GameObject& obj);
    // A component of the running world: added to the kept lookups it matches.
    void componentJoined(Component& c);

private:
    GameObject* copyObject(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                           Transform* parent, bool active);
    void runRoutine(RoutineRunner& r);
    void resumeRoutines(bool endOfFramePass);
    void runScheduled();
    void destroyPending();
    void freeObject(GameObject& obj);
    void releaseRoutines(Component& c);
    template <class F>
    void forEachActive(unsigned char skipMissing, F&& f);
    void joinWorld(GameObject& obj);
    // Drops from the step passes what is gone or has nothing left to run.
    void pruneStepPasses(const std::unordered_set<const GameObject*>* freed);

    EngineConfig config_;
    Time time_;
    Input input_;
    Log log_;
    Random random_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<EngineService> assets_;
    std::unique_ptr<EngineService> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Calls every system present when it starts; by index, since a call may add one.
    template <class F>
    void forEachSystem(F&& f) {
        const std::size_t n = systems_.size();
        for (std::size_t i = 0; i < n; ++i) f(*systems_[i]);
    }
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextWorldOrder_ = 1;
    // The objects the step passes visit, in creation order; while a pass runs, the place it is
    // at and where it ends (objects that gain components move both, so none is run twice).
    std::vector<GameObject*> stepObjects_;
    struct Lookup {
        std::string key;
        bool (*matches)(const Component&, std::string_view key);
        struct Entry {
            std::uint64_t objectOrder, componentOrder;
            Ref<Component> component;
        };
        std::vector<Entry> found;  // by creation order; destroyed ones dropped when next asked
    };
    std::vector<std::unique_ptr<Lookup>> lookups_;
    std::uint64_t nextJoinOrder_ = 1;
    std::size_t passAt_ = 0, passEnd_ = 0;
    std::uint64_t passOrderLimit_ = 0;  // objects from this order on were created during the pass
    bool inPass_ = false;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    struct Scheduled {
        Ref<Component> owner;
        std::string op;
        double due;
        float period;  // <= 0: once
        std::uint64_t order;
    };
    std::vector<Scheduled> scheduled_;
    std::uint64_t scheduleOrder_ = 0;
    std::vector<std::unique_ptr<RoutineRunner>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::int32_t nextId_ = 1;
    bool inFrame_ = false;
    // True while the steps of a frame run (before its destruction pass): the world list must
    // not shrink under the loops then.
    bool inSteps_ = false;
};

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->isAlive() || !(includeInactive || o->activeInHierarchy())) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->isAlive() || !(includeInactive || o->activeInHierarchy())) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class F>
void Engine::guarded(Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_.error(std::string(step) + " of " + c.typeName() + " on '" + c.gameObject().path() + "' failed: " + e.what());
    }
}

}  // namespace rt
