// Base of every behaviour. The engine calls the lifecycle steps in this order:
//   awake      when the object is created active, or at its first activation (even while the
//              component is disabled);
//   onEnable   at each activation of an enabled component (and when it is enabled);
//   start      once, before the component's first update, while it is enabled;
//   fixedUpdate, update, lateUpdate   each frame while active and enabled;
//   onDisable  at each deactivation (or when it is disabled);
//   onDestroy  at the end of the frame in which it (or its object) was destroyed, if it awoke.
// Contact callbacks arrive even while the component is disabled (but not on inactive objects).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/handle.hpp"
#include "runtime/core/routine.hpp"

namespace rt {

class Engine;
class GameObject;
class Transform;
class Time;
class Input;
class Log;
class Random;
class Collider;
struct Collision;
struct ClassInfo;

class Component : public Referable {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Registered class name ("SoundManager").
    const std::string& typeName() const;
    const ClassInfo& classInfo() const { return *info_; }

    // ---- lifecycle steps (see the header comment for the order)
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A class without a step of its own is skipped by that pass from its second frame on: the
    // base steps note that there is nothing to run.
    virtual void fixedUpdate() { noSteps_ |= kNoFixedUpdate; }
    virtual void update() { noSteps_ |= kNoUpdate; }
    virtual void lateUpdate() { noSteps_ |= kNoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Problems that the current field values will cause when the component runs, each naming
    // the field ("field 'size': ..."). The data checker asks every component it loads, so that
    // what the running game would report is reported before it runs; components that check
    // their values at run time report the same texts there.
    virtual void checkFields(std::vector<std::string>& /*problems*/) const {}

    // ---- timed routines: they belong to this component and end when its object is
    // deactivated or destroyed. The routine runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineHandle handle);
    // Stops every routine started under that name.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // ---- calls scheduled by operation name, in game time. Deactivation does not cancel them.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

    // Calls an operation of this component by name (buttons, animation events, scheduled calls,
    // messages: wherever data names it). A name the class does not have is refused with an error
    // in the log naming the class, the operation and `caller`, the one who asked; false then, and
    // false when the arguments do not fit or the operation fails.
    bool call(std::string_view operation, const std::vector<std::string>& args = {}, std::string_view caller = {});
    // Whether the class lists an operation of that name: for callers that may call it by choice.
    bool hasOperation(std::string_view operation) const;

    // Destroys this component alone at the end of the frame.
    void destroySelf();

    // ---- for the engine
    void bind(GameObject& owner, const ClassInfo& info) { owner_ = &owner; info_ = &info; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void setEnabledSilently(bool e) { enabled_ = e; }
    void markDestroyed() { markDead(); }
    int routineCount = 0;
    // When it joined the running world (0: not yet), for the engine's lookups by type.
    std::uint64_t joinOrder = 0;
    static constexpr unsigned char kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    static constexpr unsigned char kNoSteps = kNoFixedUpdate | kNoUpdate | kNoLateUpdate;
    // The per-frame steps this component's class turned out not to have.
    unsigned char missingSteps() const { return noSteps_; }

private:
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    unsigned char noSteps_ = 0;
};

}  // namespace rt
