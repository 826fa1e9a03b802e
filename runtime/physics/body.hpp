// A rigid body: makes the colliders of its object (and of children without a Body of their own)
// move as one. Dynamic bodies are moved by gravity, forces and contacts and write their pose
// back to the transform after each physics step; kinematic bodies move by their velocity (or by
// code setting the transform: a teleport, no sweep) and push dynamic ones; static ones stay put.
//
// Units and rules the game's tuning values are calibrated against:
//   mass defaults to 1 whatever the shapes' size;
//   addForce acts for one physics step: velocity += force * dt / mass;
//   addImpulse acts at once: velocity += impulse / mass;
//   angularVelocity is in degrees per second;
//   Box2D moves a body at most 2 units per step (120 units/s at 60 steps/s): faster is clamped.
// The fields can be set at any time; the physics picks changes up at its next step. `velocity`
// and `angularVelocity` are read back after every step.
//
// A disabled Body does not simulate: its colliders become static (or join a Body further up).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Physics;

namespace detail {
class BodySync;
struct BodyProxy;
}  // namespace detail

enum class BodyType { Static, Kinematic, Dynamic };

class Body : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    bool fixedRotation = false;
    // Velocity damping per second (0: none).
    float linearDrag = 0;
    float angularDrag = 0.05f;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second

    Body();
    ~Body() override;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    // True makes it kinematic, false dynamic.
    void setKinematic(bool kinematic) { bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

    // Forces are summed and act during the next physics step (dynamic bodies only).
    void addForce(Vec2 force);
    // The same, applied at a world point: also turns the body unless its rotation is fixed.
    void addForceAtPosition(Vec2 force, Vec2 point);
    // A force along the object's own axes: x along its right, y along its up (a turned or
    // mirrored object pushes the way it faces). Acts like addForce.
    void addRelativeForce(Vec2 localForce);
    // A turning force for the next physics step (counter-clockwise positive; dynamic bodies
    // only, none on a body with fixed rotation).
    void addTorque(float torque);
    // Changes the velocity at once (dynamic bodies only).
    void addImpulse(Vec2 impulse);
    // Position of the body in the physics world as of the last step or teleport (the transform's
    // position when it is not in the world).
    Vec2 position() const;
    // Moves the body to `target` during the next physics step, as motion rather than a teleport,
    // so that what it pushes reacts; a kinematic body ends exactly there. Its velocity is kept.
    void moveTo(Vec2 target);
    bool inPhysicsWorld() const { return proxy_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // A mass the physics cannot use (it says so and uses 0.0001 when the body joins it), and
    // speeds and factors beyond the world's range.
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(ComponentClass<Body>& c) {
        c.field("bodyType", &Body::bodyType)
            .field("mass", &Body::mass)
            .field("gravityScale", &Body::gravityScale)
            .field("fixedRotation", &Body::fixedRotation)
            .field("linearDrag", &Body::linearDrag)
            .field("angularDrag", &Body::angularDrag)
            .field("velocity", &Body::velocity)
            .field("angularVelocity", &Body::angularVelocity);
    }

private:
    friend class detail::BodySync;
    std::uint64_t serial_;
    Physics* physics_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
    Vec2 pendingForce_;
    // Forces given at a point: their sum and their moment about the world origin, from which
    // the torque about the centre of mass follows at the step.
    Vec2 pendingPointForce_;
    float pendingMoment_ = 0;
    std::optional<Vec2> pendingMove_;
};

}  // namespace rt

RT_ENUM_NAMES(rt::BodyType, "Static", "Kinematic", "Dynamic");
