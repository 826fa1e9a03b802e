/*
 * Builds scene objects, attaches components and carries activation, messages and destruction down
 * the hierarchy. Attaching ends in adoptComponent, which stores the component and wakes it at once
 * on an active object; otherwise it wakes in the pass that refreshActivation starts when the
 * object becomes active. activeInHierarchy_ caches the combination of the object's own flag, its
 * parent's state, world membership and liveness, so it follows a change in these only once
 * refreshActivation runs. Destruction marks objects and components dead, and purgeDeadComponents
 * frees the components later.
 */
#include "runtime/core/game_object.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"

namespace rt {

const ClassInfo& classInfoFor(std::type_index type, const char* fallbackName) {
    if (const ClassInfo* ci = Registry::global().find(type)) return *ci;
    // A class used from code without registration still gets a name for messages.
    static std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> unregistered;
    // One entry per type, filled on first use: the first caller's fallbackName stays, and later
    // calls get the same ClassInfo.
    auto& slot = unregistered[type];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = fallbackName;
        slot->type = type;
        slot->isInstance = [](const Component*) { return false; };
    }
    return *slot;
}

GameObject::GameObject(Engine* engine, std::string name, std::int32_t instanceId)
    : engine_(engine), name_(std::move(name)), id_(instanceId) {}

GameObject::~GameObject() {
    // Children are owned by the world list, not by their parent; just unlink.
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
    transform_.detachFromParent();
}

// Only the root's flag counts: while the object has a parent, its own keep_ is ignored.
bool GameObject::keepAcrossScenes() const {
    return transform_.parent() ? transform_.parent()->root()->gameObject().keep_ : keep_;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const ClassInfo* info = Registry::global().find(typeName);
    if (!info || !info->create) {
        if (engine_) engine_->log().error("unknown component type \"" + std::string(typeName) + "\" on '" + path() + "'");
        return nullptr;
    }
    return addComponent(*info);
}

Component* GameObject::addComponent(const ClassInfo& info) {
    if (!info.create) return nullptr;
    auto c = info.create();
    Component* raw = c.get();
    // Bound before adoption, because adoptComponent may run awake, which can already need its
    // object.
    raw->bind(*this, info);
    adoptComponent(std::move(c));
    // awake or onEnable may have destroyed the component during adoption; the caller then gets
    // nullptr.
    return raw->isAlive() ? raw : nullptr;
}

void GameObject::adoptComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (inWorld && engine_) {
        engine_->componentJoined(*raw);
        engine_->noteSteps(*this);
    }
    // Added to a running object: it wakes at once, as if the object had just been activated.
    if (activeInHierarchy_ && engine_) {
        // Marked before the call, so that an awake which switches the object off and on again is
        // not run twice.
        raw->markAwoken();
        engine_->guarded(*raw, "awake", [&] { raw->awake(); });
        // Checked again because awake may have disabled or destroyed the component, or deactivated
        // the object.
        if (raw->enabled() && raw->isAlive() && activeInHierarchy_)
            engine_->guarded(*raw, "onEnable", [&] { raw->onEnable(); });
    }
}

std::vector<Component*> GameObject::componentsOfType(std::string_view typeName) const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (c->isAlive() && Registry::global().isA(*c, typeName)) out.push_back(c.get());
    return out;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (c->isAlive()) out.push_back(c.get());
    return out;
}

int GameObject::sendMessage(std::string_view operation, const std::vector<std::string>& args) {
    int n = 0;
    // Walks by index, since an operation may add components and reallocate the vector; those added
    // are reached too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->isAlive()) continue;
        const OpInfo* op = c->classInfo().op(operation);
        if (!op) continue;
        OpResult r;
        if (engine_) engine_->guarded(*c, "message", [&] { r = op->call(*c, args); });
        else r = op->call(*c, args);
        if (!r.ok && engine_) engine_->log().error(std::string(operation) + " on '" + path() + "': " + r.error);
        // Counts receivers, so a failed operation is included.
        ++n;
    }
    return n;
}

int GameObject::broadcastMessage(std::string_view operation, const std::vector<std::string>& args) {
    int n = sendMessage(operation, args);
    // A copy is walked, because receivers may attach or detach children.
    auto kids = transform_.children();
    for (Transform* ch : kids) n += ch->gameObject().broadcastMessage(operation, args);
    return n;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

// Setting a child active under an inactive parent changes activeSelf_ only: now stays false and no
// step runs. When the parent becomes active, its pass calls this on the child, and now turns true.
void GameObject::refreshActivation() {
    bool parentActive = transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive && inWorld && !isTemplate_ && isAlive();
    if (now == activeInHierarchy_) return;
    // Stored before the steps run, since the children read it as their parent's state and
    // callbacks may query it.
    activeInHierarchy_ = now;
    if (now) onBecameActive();
    else onBecameInactive();
}

void GameObject::onBecameActive() {
    // Components added during this pass (by another's awake) already woke and were enabled
    // when they were added: only the ones present at the start are visited.
    const std::size_t present = components_.size();
    for (std::size_t i = 0; i < present && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (!c->isAlive()) continue;
        if (!c->awoken()) {
            c->markAwoken();
            engine_->guarded(*c, "awake", [&] { c->awake(); });
        }
        if (c->enabled() && c->isAlive() && activeInHierarchy_)
            engine_->guarded(*c, "onEnable", [&] { c->onEnable(); });
    }
    // A callback switched the object off, and that nested call has already refreshed the children.
    if (!activeInHierarchy_) return;
    auto kids = transform_.children();
    for (Transform* ch : kids) ch->gameObject().refreshActivation();
}

void GameObject::onBecameInactive() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabled() && c->awoken()) engine_->guarded(*c, "onDisable", [&] { c->onDisable(); });
    }
    // Comes after the onDisable calls, so that routines started by them are covered as well.
    if (engine_) engine_->stopRoutinesOf(*this);
    auto kids = transform_.children();
    for (Transform* ch : kids) ch->gameObject().refreshActivation();
}

// Marks the whole subtree at once and frees nothing. A child already dead is skipped, as its own
// call has marked its descendants.
void GameObject::markDestroyed() {
    markDead();
    for (auto& c : components_) c->markDestroyed();
    for (Transform* ch : transform_.children())
        if (ch->gameObject().isAlive()) ch->gameObject().markDestroyed();
}

// Keeps the order of the survivors but shifts their indices, so it must not run inside a loop over
// components_. Raw pointers to the dead components dangle afterwards.
void GameObject::purgeDeadComponents() {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const std::unique_ptr<Component>& c) { return !c->isAlive(); }),
                      components_.end());
    hasDeadComponents_ = false;
}

}  // namespace rt
