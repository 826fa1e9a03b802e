// Template members of GameObject (kept apart so that game_object.hpp stays readable).
#pragma once
#include <type_traits>

#include "runtime/core/component.hpp"
#include "runtime/core/class_info.hpp"

namespace rt {

const ClassInfo& classInfoFor(std::type_index type, const char* fallbackName);

// Constructs T directly, so T needs no registration or create function, unlike the overloads
// taking a name or a ClassInfo.
template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    raw->bind(*this, classInfoFor(typeid(T), typeid(T).name()));
    adoptComponent(std::move(c));
    return raw->isAlive() ? raw : nullptr;
}

// Returns the first live match in the order of adding. The cast also matches base classes and
// interfaces, so T need not be the exact type.
template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (!c->isAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->isAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Searches depth first, the object itself before its children. An inactive object is passed over,
// yet its children are still visited; a dead one ends the search of its branch.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!isAlive()) return nullptr;
    // Templates are never active in the hierarchy, so they are let through explicitly; otherwise a
    // default search in an asset would find nothing.
    if (includeInactive || activeInHierarchy() || isTemplate())
        if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!isAlive()) return out;
    if (includeInactive || activeInHierarchy() || isTemplate())
        for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children())
        for (T* t : ch->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Starts at this object, then climbs to the root; inactive objects are searched too.
template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

}  // namespace rt
