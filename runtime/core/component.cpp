/*
 * Connects a component to its owner and, through it, to the engine. Most methods forward there, so
 * bind() must have set the owner before they are used. Enabling and disabling run the lifecycle
 * callbacks through the engine's guarded(), and call() finds an operation by name in the class
 * description and runs it the same way.
 */
#include "runtime/core/component.hpp"

#include "runtime/core/engine.hpp"

namespace rt {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Log& Component::log() const { return engine().log(); }
Random& Component::random() const { return engine().random(); }

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return info_ ? info_->name : unknown;
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns early, so onEnable and onDisable run only on a real
    // change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when the object is inactive or the component dead; only the
    // callbacks are skipped.
    if (!owner_ || !owner_->activeInHierarchy() || !isAlive()) return;
    if (enabled) {
        if (!awoken_) {
            // Set before awake() runs, so that an awake() which disables and re-enables its own
            // component does not enter itself again.
            awoken_ = true;
            engine().guarded(*this, "awake", [&] { awake(); });
        }
        engine().guarded(*this, "onEnable", [&] { onEnable(); });
    } else {
        engine().guarded(*this, "onDisable", [&] { onDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && isAlive() && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    return engine().startRoutine(*this, std::move(routine), std::move(name));
}
void Component::stopRoutine(RoutineHandle handle) { engine().stopRoutine(*this, handle); }
void Component::stopRoutine(std::string_view name) { engine().stopRoutines(*this, name); }
void Component::stopAllRoutines() { engine().stopAllRoutines(*this); }

void Component::invoke(std::string_view operation, float delay) { engine().schedule(*this, operation, delay, 0); }
void Component::invokeRepeating(std::string_view operation, float delay, float period) {
    // A period of 0 is also what invoke() passes for a single run. The value is only warned about
    // here and goes on to the engine unchanged.
    if (period <= 0) {
        log().warning("invokeRepeating of " + std::string(operation) + " on '" + owner_->path() +
                      "' needs a period above 0; it runs once");
    }
    engine().schedule(*this, operation, delay, period);
}
void Component::cancelInvoke() { engine().cancelScheduled(*this, {}); }
void Component::cancelInvoke(std::string_view operation) {
    // An empty name is what the overload without arguments passes to mean everything. Without this
    // check, a blank name from data would cancel all of the component's scheduled calls.
    if (!operation.empty()) engine().cancelScheduled(*this, operation);
}
bool Component::isInvoking() const { return engine().isScheduled(*this, {}); }
bool Component::isInvoking(std::string_view operation) const {
    // An empty name would ask about any scheduled call, so it answers false instead.
    return !operation.empty() && engine().isScheduled(*this, operation);
}

bool Component::hasOperation(std::string_view operation) const { return info_ && info_->op(operation); }

bool Component::call(std::string_view operation, const std::vector<std::string>& args, std::string_view caller) {
    // A component not yet bound to a class has no operations, so every name is refused.
    const OpInfo* op = info_ ? info_->op(operation) : nullptr;
    if (!op) {
        // A misspelt name in data, or a class that lost the operation: never silently nothing.
        log().error(typeName() + " on '" + owner_->path() + "' has no operation \"" + std::string(operation) +
                    "\"" + (caller.empty() ? std::string() : " (called by " + std::string(caller) + ")"));
        return false;
    }
    OpResult r;
    engine().guarded(*this, "call", [&] { r = op->call(*this, args); });
    // Covers refusals the operation reports in its result, such as a wrong argument count.
    if (!r.ok) log().error(std::string(operation) + " on '" + owner_->path() + "': " + r.error);
    return r.ok;
}

void Component::destroySelf() { engine().destroy(this); }

}  // namespace rt
