// Position, rotation and scale of a scene object, relative to its parent, with the parent and
// children links of the hierarchy. World values are derived from the chain of parents.
#pragma once
#include <string_view>
#include <vector>

#include "runtime/math/quat.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

class GameObject;
class Transform;

// Told when a watched transform's world pose may have changed: a write of its own pose or of a
// parent's, or a new parent. A system that mirrors poses (physics) keeps one per watched object
// and so touches only what moved. Also told when the object's layer changes.
class TransformListener {
public:
    virtual void transformChanged(Transform& t) = 0;

protected:
    ~TransformListener() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // A value that is not a finite number (a division by zero somewhere) is refused with an
    // error: the transform keeps its value, and nothing non-finite reaches physics or drawing.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (!finite(p.x, p.y, p.z)) return refuse("position");
        localPosition_ = p;
        changed();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        q = q.normalized();
        if (!finite(q.x, q.y, q.z, q.w)) return refuse("rotation");
        localRotation_ = q;
        changed();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (!finite(s.x, s.y, s.z)) return refuse("scale");
        localScale_ = s;
        changed();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // Product of the local scales up the chain (exact without rotated, non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Rotates by Euler degrees in local space.
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
    // Turns about a world axis through a world point, moving and rotating.
    void rotateAround(Vec3 point, Vec3 axis, float deg);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    Transform* parent() const { return parent_; }
    // Moves this object under a new parent (nullptr = root). With worldPositionStays the world
    // pose is kept, else the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    // Every live transform below this one, depth first, parents before their children (this
    // one not included): the points a group holds, however deep.
    std::vector<Transform*> descendants() const;
    // Descendant by a path of names "A/B/C" (live and dead-but-not-yet-freed objects skipped).
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Counts every change of this transform; systems compare it to notice moves cheaply.
    unsigned version() const { return version_; }

    // One listener per transform (nullptr: none); it is told of this transform's changes and of
    // those of every parent.
    void setListener(TransformListener* l) { listener_ = l; }
    TransformListener* listener() const { return listener_; }

private:
    friend class GameObject;
    void changed() {
        ++version_;
        tellListeners();
    }
    // Tells the listeners of this transform and of every descendant (their world poses follow).
    void tellListeners();
    // x - x is 0 for every finite x and NaN for infinities and NaN: no branch per component.
    template <class... F>
    static bool finite(F... v) {
        return ((v - v) + ...) == 0.0f;
    }
    void refuse(const char* what) const;
    void detachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
    TransformListener* listener_ = nullptr;
};

}  // namespace rt
