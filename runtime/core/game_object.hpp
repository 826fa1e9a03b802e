// A scene object: a named node of the hierarchy with a transform, a tag, a layer, an active
// flag and a list of components. Objects live in an engine's world (or, for templates, in the
// asset cache, where they never run).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/handle.hpp"
#include "runtime/core/transform.hpp"

namespace rt {

class Component;
class Engine;
struct ClassInfo;

class GameObject : public Referable {
public:
    GameObject(Engine* engine, std::string name, std::int32_t instanceId);
    ~GameObject() override;

    Engine& engine() const { return *engine_; }
    Engine* enginePtr() const { return engine_; }
    std::int32_t instanceId() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // A new layer is told to the transform's listener (the physics refilters the colliders).
    void setLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        if (TransformListener* t = transform_.listener()) t->transformChanged(transform_);
    }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and in the running world (templates never are).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the activation or deactivation steps of this object and its descendants.
    void setActive(bool active);

    // True once destroy() was called on it or on a parent; it reads as none from then on.
    bool isDestroyed() const { return !isAlive(); }
    // Templates are the objects of a loaded asset: copied, never run.
    bool isTemplate() const { return isTemplate_; }
    // Survives scene loads (with its children).
    bool keepAcrossScenes() const;
    void setKeepAcrossScenes(bool keep) { keep_ = keep; }
    // Hidden from object listings (no effect on play).
    bool hideInListing = false;

    // ---- components
    template <class T>
    T* addComponent();
    // By registered type name; nullptr (and an error in the log) for an unknown type.
    Component* addComponent(std::string_view typeName);
    Component* addComponent(const ClassInfo& info);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    // Components by registered type name, interfaces and base classes included.
    std::vector<Component*> componentsOfType(std::string_view typeName) const;
    // Every live component, in the order they were added.
    std::vector<Component*> components() const;
    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t i) const { return components_[i].get(); }

    // Calls the named operation on every component that lists it; nobody having it is no error.
    // Returns how many components received it.
    int sendMessage(std::string_view operation, const std::vector<std::string>& args = {});
    // The same on this object and all of its descendants.
    int broadcastMessage(std::string_view operation, const std::vector<std::string>& args = {});

    // "Root/Child/Name" in its world or asset.
    std::string path() const;

    // ---- for the engine and loaders
    void adoptComponent(std::unique_ptr<Component> c);
    void setInstanceId(std::int32_t id) { id_ = id; }
    void markTemplate() { isTemplate_ = true; activeInHierarchy_ = false; }
    // Sets the flag without running any step (used while building an object before it runs).
    void setActiveSelfSilently(bool a) { activeSelf_ = a; }
    // Recomputes activeInHierarchy from the parent and runs the steps of any change.
    void refreshActivation();
    void markDestroyed();
    // Frees components destroyed individually this frame.
    void purgeDeadComponents();
    bool hasDeadComponents() const { return hasDeadComponents_; }
    void noteDeadComponent() { hasDeadComponents_ = true; }
    // Set when the object joined the running world.
    bool inWorld = false;
    // Its place in the world's creation order, and whether the engine's step passes visit it
    // (see Engine::noteSteps).
    std::uint64_t worldOrder = 0;
    bool inStepPasses = false;

private:
    void onBecameActive();
    void onBecameInactive();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::int32_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool keep_ = false;
    bool hasDeadComponents_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rt

#include "runtime/core/game_object_impl.hpp"
