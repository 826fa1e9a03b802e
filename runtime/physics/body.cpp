/*
 * Lets game code steer a rigid body without touching Box2D. Forces and moves are stored as pending
 * values, which BodySync::applyPending hands over at the next step, while impulses change the
 * velocity field directly. Enabling registers the body with the physics; disabling, destroying or
 * deleting it takes it out again.
 */
#include "runtime/physics/body.hpp"

#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/physics/component_support.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/body_sync.hpp"

namespace rt {

namespace {
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

Body::Body() : serial_(detail::nextSerial()) {}

Body::~Body() {
    // BodySync::removeBody clears both pointers, so this does nothing when an earlier callback has
    // already removed the body.
    if (physics_ && proxy_) physics_->removeBody(*this);
}

void Body::onEnable() {
    if (Physics* p = detail::physicsFor(*this)) p->addBody(*this);
}

void Body::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

void Body::onDestroy() {
    if (physics_) physics_->removeBody(*this);
}

void Body::addForce(Vec2 force) {
    if (bodyType != BodyType::Dynamic) return;
    pendingForce_ += force;
}

void Body::addForceAtPosition(Vec2 force, Vec2 point) {
    if (bodyType != BodyType::Dynamic) return;
    pendingPointForce_ += force;
    // Taken about the world origin, because the centre of mass may still change before the step;
    // applyPending shifts it there.
    pendingMoment_ += cross(point, force);
}

void Body::addRelativeForce(Vec2 localForce) {
    if (bodyType != BodyType::Dynamic) return;
    const Vec3 right = transform().right();
    const Vec3 up = transform().up();
    pendingForce_ += Vec2{right.x, right.y} * localForce.x + Vec2{up.x, up.y} * localForce.y;
}

void Body::addTorque(float torque) {
    if (bodyType != BodyType::Dynamic || fixedRotation) return;
    // A pure moment: no force, so nothing is subtracted for the centre at the step.
    pendingMoment_ += torque;
}

void Body::addImpulse(Vec2 impulse) {
    if (bodyType != BodyType::Dynamic) return;
    // The same fallback as usableMass in body_sync.cpp; the two must agree. A mass of 0 divides by
    // 0.0001.
    float m = std::isfinite(mass) && mass >= 1e-4f ? mass : 1e-4f;
    velocity += impulse / m;
}

Vec2 Body::position() const {
    if (proxy_ && proxy_->body) {
        b2Vec2 p = proxy_->body->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

void Body::moveTo(Vec2 target) {
    if (!proxy_) {
        Vec3 p = transform().position();
        transform().setPosition({target.x, target.y, p.z});
        return;
    }
    pendingMove_ = target;
}

void Body::checkFields(std::vector<std::string>& problems) const {
    // Negated so that NaN, which fails every comparison, is reported too.
    if (!(mass >= 1e-4f))
        problems.push_back("field 'mass' must be at least 0.0001 (got " + numberText(mass) + "); 0.0001 is used");
    if (!limits::withinWorld(velocity)) problems.push_back("field 'velocity' " + limits::worldRangeText());
    if (!limits::withinWorld(angularVelocity)) problems.push_back("field 'angularVelocity' " + limits::worldRangeText());
    if (!limits::withinWorld(gravityScale)) problems.push_back("field 'gravityScale' " + limits::worldRangeText());
}

}  // namespace rt
