/*
 * Keeps only local position, rotation and scale, and works out world values by walking the parent
 * links on each call. World setters convert to local values and go through the local setters,
 * which refuse non-finite input and then tell listeners down the tree. setParent changes both ends
 * of a link together, so the parent pointer and the child list agree. The lookups walk the same
 * links.
 */
#include "runtime/core/transform.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"

namespace rt {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::refuse(const char* what) const {
    Engine* e = owner_->enginePtr();
    if (!e) return;
    // The text holds the path and the kind of value but not the value itself, so repeated refusals
    // give the same string and the check below finds it.
    const std::string message = "Transform of '" + owner_->path() + "': a " + what +
                                " that is not a finite number was refused; the object keeps its " + what;
    // Code that computes such a value usually does so every frame: said once while it is kept.
    if (!e->log().contains(message)) e->log().error(message);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::setRotation(Quat q) {
    q = q.normalized();
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vec3::scale(parent_->lossyScale(), localScale_);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = Quat::angleAxis(deg, axis);
    Vec3 p = position();
    // Moving first is harmless, since setPosition leaves the rotation alone. Half a turn about y
    // through (1,0,0) takes an object at (3,0,0) to (-1,0,0).
    setPosition(point + q * (p - point));
    setRotation(q * rotation());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 d = localRotation_.inverse() * (p - localPosition_);
    // A flattened axis maps to 0, because dividing by its zero scale would give a value the
    // setters refuse.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

// Only the transform that changed has its version raised; descendants are just told. A listener
// must not add or remove children in a list being walked here, as that would invalidate the loop.
void Transform::tellListeners() {
    if (listener_) listener_->transformChanged(*this);
    for (Transform* c : children_) c->tellListeners();
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Refuse cycles: an object cannot go under its own descendant.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;
    // Read before the links change, because these calls walk the old parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent of scale 2 gives local scale 3; under a zero scale the
        // world value is taken as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even after the setters above, since the scale was written directly, and when local
    // values are kept nothing else has told the listeners.
    changed();
    owner_->refreshActivation();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

namespace {
void collectDescendants(const std::vector<Transform*>& children, std::vector<Transform*>& out) {
    for (Transform* c : children) {
        // Skipping a dead object also skips everything below it.
        if (!c->gameObject().isAlive()) continue;
        out.push_back(c);
        collectDescendants(c->children(), out);
    }
}
}  // namespace

std::vector<Transform*> Transform::descendants() const {
    std::vector<Transform*> out;
    collectDescendants(children_, out);
    return out;
}

// The first live match at each level is final: if two children are named A, only the first is
// searched for B. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->isAlive() && c->owner_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace rt
