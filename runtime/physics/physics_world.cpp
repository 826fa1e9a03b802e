#include "runtime/physics/physics_world.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_decompose.hpp"

namespace rt::detail {

namespace {

struct Frame {
    b2Vec2 position;
    float angle;
};

// The Box2D pose of an object: its origin and the turn of its x axis (the y axis when x is
// scaled to nothing). Mirroring and scale stay in the shapes.
Frame frameOf(const Affine2& a) {
    float angle = 0;
    if (a.ex.sqrLength() > 1e-12f) angle = std::atan2(a.ex.y, a.ex.x);
    else if (a.ey.sqrLength() > 1e-12f) angle = std::atan2(-a.ey.x, a.ey.y);
    return {{a.origin.x, a.origin.y}, angle};
}

Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

Affine2 relativeTo(const b2Transform& xf, const Affine2& a) {
    Affine2 r;
    r.origin = toVec(b2MulT(xf.q, toB2(a.origin) - xf.p));
    r.ex = toVec(b2MulT(xf.q, toB2(a.ex)));
    r.ey = toVec(b2MulT(xf.q, toB2(a.ey)));
    r.z = a.z;
    return r;
}

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-4f * (1.0f + std::max(std::fabs(a), std::fabs(b))); }
bool nearlyEqual(Vec2 a, Vec2 b) { return nearlyEqual(a.x, b.x) && nearlyEqual(a.y, b.y); }
// Same shape placement within rounding (write-backs and parent chains add a little).
bool samePlacement(const Affine2& a, const Affine2& b) {
    return nearlyEqual(a.origin, b.origin) && nearlyEqual(a.ex, b.ex) && nearlyEqual(a.ey, b.ey);
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

bool finite(float v) { return std::isfinite(v); }

// Mass the simulation can use: Box2D needs it above 0.
float usableMass(float m) { return finite(m) && m >= 1e-4f ? m : 1e-4f; }

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// One Box2D shape made from a piece placed in its body's frame; false when it degenerates
// (a piece scaled to nothing is not an error: objects are often scaled from 0 when they appear).
struct ShapeBuffer {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    const b2Shape* shape = nullptr;
};

bool makeShape(const ShapePiece& piece, const Affine2& rel, ShapeBuffer& out) {
    const float rounding = std::max(0.0f, piece.radius);
    switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            float scale = std::max(rel.ex.length(), rel.ey.length());
            float r = piece.radius * scale;
            if (!(r > b2_linearSlop * 0.1f) || !finite(r)) return false;
            out.circle.m_p = toB2(rel.apply(piece.points[0]));
            out.circle.m_radius = r;
            out.shape = &out.circle;
            return true;
        }
        case ShapePiece::Kind::Segment: {
            Vec2 a = rel.apply(piece.points[0]), b = rel.apply(piece.points[1]);
            if (!((b - a).length() > b2_linearSlop) || !finite(a.x + a.y + b.x + b.y)) return false;
            out.edge.SetTwoSided(toB2(a), toB2(b));
            out.edge.m_radius = b2_polygonRadius + rounding;
            out.shape = &out.edge;
            return true;
        }
        case ShapePiece::Kind::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(static_cast<std::size_t>(piece.count));
            for (int i = 0; i < piece.count; ++i) {
                Vec2 p = rel.apply(piece.points[static_cast<std::size_t>(i)]);
                if (!finite(p.x) || !finite(p.y)) return false;
                pts.push_back(p);
            }
            std::vector<Vec2> hull = convexHull(pts);
            // Box2D welds corners closer than its slop and replaces a degenerate hull by a 2x2 box;
            // refuse such pieces before it gets to see them.
            std::vector<b2Vec2> kept;
            for (Vec2 p : hull) {
                bool close = false;
                for (const b2Vec2& k : kept)
                    if (b2DistanceSquared(k, toB2(p)) < b2_linearSlop * b2_linearSlop) close = true;
                if (!close) kept.push_back(toB2(p));
            }
            if (kept.size() < 3 || kept.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
            float area = 0;
            for (std::size_t i = 0; i < kept.size(); ++i) area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
            if (area * 0.5f < b2_linearSlop * b2_linearSlop) return false;
            out.polygon.Set(kept.data(), static_cast<int32>(kept.size()));
            out.polygon.m_radius = b2_polygonRadius + rounding;
            out.shape = &out.polygon;
            return true;
        }
    }
    return false;
}

void include(b2AABB& box, bool& empty, const b2AABB& add) {
    if (empty) {
        box = add;
        empty = false;
    } else {
        box.Combine(add);
    }
}

}  // namespace

std::uint64_t nextEpoch() {
    // One count for all worlds of the process, so that candidates gathered in one world never
    // pass for current in another.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

float queryRadius(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle) return shape.m_radius;
    return std::max(0.0f, shape.m_radius - b2_polygonRadius);
}

PhysicsWorld::PhysicsWorld(Engine& engine, Physics& owner)
    : engine_(engine), owner_(owner), world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactFilter(this);
    world_.SetContactListener(this);
    // Bodies never sleep: static colliders moved by code under a sleeping body would leave it
    // hanging in the air, and the game has few dynamic bodies.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& cp : colliders_) {
        cp->collider->proxy_ = nullptr;
        cp->collider->physics_ = nullptr;
    }
    for (auto& bp : bodies_) {
        bp->component->proxy_ = nullptr;
        bp->component->physics_ = nullptr;
    }
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

// ---------------------------------------------------------------- membership

BodyProxy* PhysicsWorld::resolveBody(const Collider& c) const {
    if (bodyOf_.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyOf_.find(&t->gameObject());
        if (it != bodyOf_.end()) return it->second;
    }
    return nullptr;
}

GameObject* PhysicsWorld::bodyObjectOf(const Collider& c) const {
    if (c.proxy_ && c.proxy_->attached && c.proxy_->attached->component) return c.proxy_->attached->object;
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    epoch_ = nextEpoch();
    if (c.proxy_) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->collider = &c;
    cp->serial = c.serial_;
    ColliderProxy& ref = *cp;
    c.proxy_ = &ref;
    c.physics_ = &owner_;
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), ref.serial,
                               [](const std::unique_ptr<ColliderProxy>& p, std::uint64_t s) { return p->serial < s; });
    colliders_.insert(at, std::move(cp));
    attach(ref);
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
    epoch_ = nextEpoch();
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    GameObject* bodyObject = bodyObjectOf(c);
    detach(*cp);
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), cp->serial,
                               [](const std::unique_ptr<ColliderProxy>& p, std::uint64_t s) { return p->serial < s; });
    if (at != colliders_.end() && at->get() == cp) colliders_.erase(at);
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    worldBoxDirty_ = true;

    std::vector<TriggerPair> ended;
    for (const TriggerPair& p : pairs_)
        if (p.a == &c || p.b == &c) ended.push_back(p);
    if (ended.empty()) return;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const TriggerPair& p) { return p.a == &c || p.b == &c; }),
                 pairs_.end());
    if (!notify) return;
    // The world is consistent again before any game code runs.
    for (const TriggerPair& p : ended) {
        Collider& other = p.a == &c ? *p.b : *p.a;
        deliverTrigger(TriggerCall::Exit, other, bodyObjectOf(other), c);
        deliverTrigger(TriggerCall::Exit, c, bodyObject, other);
    }
}

void PhysicsWorld::addBody(Body& b) {
    epoch_ = nextEpoch();
    if (b.proxy_) return;
    GameObject& obj = b.gameObject();
    if (bodyOf_.count(&obj)) {
        engine_.log().error("'" + obj.path() + "' has more than one Body; only the first moves its colliders");
        return;
    }
    auto bp = std::make_unique<BodyProxy>();
    BodyProxy& ref = *bp;
    ref.component = &b;
    ref.object = &obj;
    ref.serial = b.serial_;
    ref.synced = worldAffine(obj.transform());
    Frame f = frameOf(ref.synced);
    if (!(usableMass(b.mass) == b.mass))
        engine_.log().warning("Body on '" + obj.path() + "': field 'mass' must be at least 0.0001 (got " +
                              std::to_string(b.mass) + "); 0.0001 is used");
    b2BodyDef def;
    def.type = toB2(b.bodyType);
    def.position = f.position;
    def.angle = f.angle;
    def.linearVelocity = toB2(b.velocity);
    def.angularVelocity = b.angularVelocity * kDeg2Rad;
    def.linearDamping = std::max(0.0f, b.linearDrag);
    def.angularDamping = std::max(0.0f, b.angularDrag);
    def.gravityScale = b.gravityScale;
    def.fixedRotation = b.fixedRotation;
    def.allowSleep = false;
    ref.body = world_.CreateBody(&def);
    ref.syncedPosition = f.position;
    ref.syncedAngle = f.angle;
    ref.type = b.bodyType;
    ref.mass = b.mass;
    ref.gravityScale = b.gravityScale;
    ref.linearDrag = b.linearDrag;
    ref.angularDrag = b.angularDrag;
    ref.fixedRotation = b.fixedRotation;
    ref.velocity = b.velocity;
    ref.angularVelocity = b.angularVelocity;
    b.proxy_ = &ref;
    b.physics_ = &owner_;
    bodyOf_[&obj] = &ref;
    auto at = std::lower_bound(bodies_.begin(), bodies_.end(), ref.serial,
                               [](const std::unique_ptr<BodyProxy>& p, std::uint64_t s) { return p->serial < s; });
    bodies_.insert(at, std::move(bp));
    // Colliders of the object and its children now move with it.
    for (auto& cp : colliders_) {
        if (resolveBody(*cp->collider) == &ref && cp->attached != &ref) {
            detach(*cp);
            attach(*cp);
        }
    }
    applyMass(ref);
}

void PhysicsWorld::removeBody(Body& b) {
    epoch_ = nextEpoch();
    BodyProxy* bp = b.proxy_;
    if (!bp) return;
    auto it = bodyOf_.find(bp->object);
    if (it != bodyOf_.end() && it->second == bp) bodyOf_.erase(it);
    std::vector<ColliderProxy*> moved = bp->colliders;
    for (ColliderProxy* cp : moved) detach(*cp);
    world_.DestroyBody(bp->body);
    bp->body = nullptr;
    auto at = std::lower_bound(bodies_.begin(), bodies_.end(), bp->serial,
                               [](const std::unique_ptr<BodyProxy>& p, std::uint64_t s) { return p->serial < s; });
    b.proxy_ = nullptr;
    b.physics_ = nullptr;
    if (at != bodies_.end() && at->get() == bp) bodies_.erase(at);
    // They stay in the world: static now, or with a Body further up.
    for (ColliderProxy* cp : moved) attach(*cp);
    worldBoxDirty_ = true;
}

void PhysicsWorld::adoptExisting() {
    // Bodies first, so that colliders attach to them directly.
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    for (const auto& o : engine_.objects()) {
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->componentAt(i);
            if (!c->isAlive() || !c->enabled() || !c->awoken()) continue;
            if (auto* b = dynamic_cast<Body*>(c)) bodies.push_back(b);
            else if (auto* col = dynamic_cast<Collider*>(c)) colliders.push_back(col);
        }
    }
    for (Body* b : bodies) addBody(*b);
    for (Collider* c : colliders) addCollider(*c);
}

// ---------------------------------------------------------------- shapes

void PhysicsWorld::attach(ColliderProxy& cp) {
    epoch_ = nextEpoch();
    Collider& c = *cp.collider;
    Affine2 pose = worldAffine(c.transform());
    BodyProxy* b = resolveBody(c);
    if (!b) {
        cp.own = std::make_unique<BodyProxy>();
        BodyProxy& own = *cp.own;
        Frame f = frameOf(pose);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = f.position;
        def.angle = f.angle;
        own.body = world_.CreateBody(&def);
        own.object = &c.gameObject();
        own.serial = cp.serial;
        own.synced = pose;
        own.syncedPosition = f.position;
        own.syncedAngle = f.angle;
        b = &own;
    }
    cp.attached = b;
    b->colliders.push_back(&cp);
    buildFixtures(cp, pose);
}

void PhysicsWorld::detach(ColliderProxy& cp) {
    epoch_ = nextEpoch();
    destroyFixtures(cp);
    BodyProxy* b = cp.attached;
    if (cp.own) {
        world_.DestroyBody(cp.own->body);
        cp.own.reset();
    } else if (b) {
        b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &cp), b->colliders.end());
        applyMass(*b);
    }
    cp.attached = nullptr;
}

void PhysicsWorld::destroyFixtures(ColliderProxy& cp) {
    epoch_ = nextEpoch();
    removeFromLayerTree(cp);
    for (b2Fixture* f : cp.fixtures) f->GetBody()->DestroyFixture(f);
    cp.fixtures.clear();
}

void PhysicsWorld::buildFixtures(ColliderProxy& cp, const Affine2& pose) {
    epoch_ = nextEpoch();
    destroyFixtures(cp);
    Collider& c = *cp.collider;
    BodyProxy& b = *cp.attached;
    cp.rel = relativeTo(b.body->GetTransform(), pose);
    cp.synced = pose;
    cp.layer = c.gameObject().layer();
    cp.trigger = c.isTrigger;
    ShapeBuffer buffer;
    const std::vector<ShapePiece>& pieces = c.pieces();
    cp.piecesVersion = c.piecesVersion_;
    for (const ShapePiece& piece : pieces) {
        if (!makeShape(piece, cp.rel, buffer)) continue;
        b2FixtureDef def;
        def.shape = buffer.shape;
        def.density = 1.0f;  // only for the centre of mass: applyMass sets the mass itself
        def.friction = 0.4f;
        def.restitution = 0.0f;
        def.isSensor = cp.trigger;
        // Box2D's own filter bits are unused (ShouldCollide decides); queries read the layer here.
        def.filter.categoryBits = static_cast<uint16>(cp.layer & 31);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        if (b2Fixture* f = b.body->CreateFixture(&def)) cp.fixtures.push_back(f);
    }
    if (b.component) applyMass(b);
    addToLayerTree(cp);
    worldBoxDirty_ = true;
}

void PhysicsWorld::addToLayerTree(ColliderProxy& cp) {
    cp.treeLayer = cp.layer & 31;
    b2DynamicTree& tree = layerTrees_[static_cast<std::size_t>(cp.treeLayer)];
    for (b2Fixture* f : cp.fixtures) cp.treeIds.push_back(tree.CreateProxy(f->GetAABB(0), f));
}

void PhysicsWorld::removeFromLayerTree(ColliderProxy& cp) {
    b2DynamicTree& tree = layerTrees_[static_cast<std::size_t>(cp.treeLayer)];
    for (int32 id : cp.treeIds) tree.DestroyProxy(id);
    cp.treeIds.clear();
}

void PhysicsWorld::refreshLayerTrees() {
    for (auto& cpp : colliders_) {
        ColliderProxy& cp = *cpp;
        if ((cp.layer & 31) != cp.treeLayer) {
            removeFromLayerTree(cp);
            addToLayerTree(cp);
            continue;
        }
        b2DynamicTree& tree = layerTrees_[static_cast<std::size_t>(cp.treeLayer)];
        // Cheap while a box stays inside its tree entry's margin, as most do from step to step.
        for (std::size_t i = 0; i < cp.treeIds.size(); ++i)
            tree.MoveProxy(cp.treeIds[i], cp.fixtures[i]->GetAABB(0), b2Vec2(0, 0));
    }
}

void PhysicsWorld::applyMass(BodyProxy& bp) {
    if (!bp.component || !bp.body || bp.body->GetType() != b2_dynamicBody) return;
    // Box2D's density-1 mass gives the centre and the spread of the shapes; the game wants the
    // mass from the Body, so scale the inertia to it.
    bp.body->ResetMassData();
    b2MassData area;
    bp.body->GetMassData(&area);
    b2MassData md;
    md.mass = usableMass(bp.component->mass);
    md.center = area.center;
    float c2 = b2Dot(area.center, area.center);
    float centralI = area.I - area.mass * c2;
    md.I = (area.mass > 0 && centralI > 0) ? centralI * (md.mass / area.mass) + md.mass * c2 : 0.0f;
    bp.body->SetMassData(&md);
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::syncAll() {
    epoch_ = nextEpoch();
    for (auto& bp : bodies_) syncBody(*bp);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    refreshLayerTrees();
    worldBoxDirty_ = true;
}

void PhysicsWorld::syncBody(BodyProxy& bp) {
    Body& b = *bp.component;
    b2Body* body = bp.body;
    bool massChanged = false;
    if (b.bodyType != bp.type) {
        body->SetType(toB2(b.bodyType));
        bp.type = b.bodyType;
        massChanged = true;
    }
    if (b.fixedRotation != bp.fixedRotation) {
        body->SetFixedRotation(b.fixedRotation);
        bp.fixedRotation = b.fixedRotation;
        massChanged = true;
    }
    if (std::memcmp(&b.mass, &bp.mass, sizeof(float)) != 0) {
        if (!(usableMass(b.mass) == b.mass))
            engine_.log().warning("Body on '" + bp.object->path() + "': field 'mass' must be at least 0.0001 (got " +
                                  std::to_string(b.mass) + "); 0.0001 is used");
        bp.mass = b.mass;
        massChanged = true;
    }
    if (massChanged) applyMass(bp);
    if (b.gravityScale != bp.gravityScale) {
        body->SetGravityScale(b.gravityScale);
        bp.gravityScale = b.gravityScale;
    }
    if (b.linearDrag != bp.linearDrag) {
        body->SetLinearDamping(std::max(0.0f, b.linearDrag));
        bp.linearDrag = b.linearDrag;
    }
    if (b.angularDrag != bp.angularDrag) {
        body->SetAngularDamping(std::max(0.0f, b.angularDrag));
        bp.angularDrag = b.angularDrag;
    }
    Affine2 pose = worldAffine(bp.object->transform());
    if (!(pose == bp.synced)) {
        // Moved by code: a teleport.
        Frame f = frameOf(pose);
        body->SetTransform(f.position, f.angle);
        bp.synced = pose;
        bp.syncedPosition = f.position;
        bp.syncedAngle = f.angle;
    }
    if (!(b.velocity == bp.velocity)) {
        body->SetLinearVelocity(toB2(b.velocity));
        bp.velocity = b.velocity;
    }
    if (b.angularVelocity != bp.angularVelocity) {
        body->SetAngularVelocity(b.angularVelocity * kDeg2Rad);
        bp.angularVelocity = b.angularVelocity;
    }
}

void PhysicsWorld::syncCollider(ColliderProxy& cp) {
    Collider& c = *cp.collider;
    BodyProxy* wanted = resolveBody(c);
    BodyProxy* current = cp.own ? nullptr : cp.attached;
    if (wanted != current) {
        // Re-parented, or the collider now sits under another Body.
        detach(cp);
        attach(cp);
        return;
    }
    c.refreshPieces();
    bool shapeChanged = c.piecesVersion_ != cp.piecesVersion;
    Affine2 pose = worldAffine(c.transform());
    b2Body* body = cp.attached->body;
    if (cp.own && !(pose == cp.synced)) {
        Frame f = frameOf(pose);
        body->SetTransform(f.position, f.angle);
        cp.own->synced = pose;
        cp.own->syncedPosition = f.position;
        cp.own->syncedAngle = f.angle;
    }
    if (shapeChanged) {
        buildFixtures(cp, pose);
        return;
    }
    if (!(pose == cp.synced)) {
        if (!samePlacement(relativeTo(body->GetTransform(), pose), cp.rel)) {
            // Scaled, mirrored or moved relative to its body: the shape itself changes.
            buildFixtures(cp, pose);
            return;
        }
        cp.synced = pose;
    }
    bool refilter = false;
    if (c.isTrigger != cp.trigger) {
        cp.trigger = c.isTrigger;
        for (b2Fixture* f : cp.fixtures) f->SetSensor(cp.trigger);
        refilter = true;
    }
    if (c.gameObject().layer() != cp.layer) {
        cp.layer = c.gameObject().layer();
        b2Filter filter;
        filter.categoryBits = static_cast<uint16>(cp.layer & 31);
        for (b2Fixture* f : cp.fixtures) f->SetFilterData(filter);  // refilters too
        refilter = false;
    }
    if (refilter)
        for (b2Fixture* f : cp.fixtures) f->Refilter();
}

void PhysicsWorld::writeBack(BodyProxy& bp) {
    b2Body* body = bp.body;
    Body& b = *bp.component;
    if (bp.moving) {
        if (body->GetType() == b2_kinematicBody) body->SetTransform(bp.moveTarget, body->GetAngle());
        body->SetLinearVelocity(bp.velocityBeforeMove);
        bp.moving = false;
    }
    if (body->GetType() == b2_staticBody) return;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    if (p != bp.syncedPosition || angle != bp.syncedAngle) {
        Transform& t = bp.object->transform();
        Vec3 wp = t.position();
        t.setPosition({p.x, p.y, wp.z});
        if (angle != bp.syncedAngle)
            t.setRotation(Quat::angleAxis((angle - bp.syncedAngle) * kRad2Deg, {0, 0, 1}) * t.rotation());
        bp.synced = worldAffine(t);
        bp.syncedPosition = p;
        bp.syncedAngle = angle;
        // The colliders moved with it: nothing for the next sync to rebuild.
        for (ColliderProxy* cp : bp.colliders) cp->synced = worldAffine(cp->collider->transform());
    }
    b.velocity = toVec(body->GetLinearVelocity());
    b.angularVelocity = body->GetAngularVelocity() * kRad2Deg;
    bp.velocity = b.velocity;
    bp.angularVelocity = b.angularVelocity;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::step(float dt, int velocityIterations, int positionIterations) {
    epoch_ = nextEpoch();
    syncAll();
    const b2Vec2 gravity = world_.GetGravity();
    for (auto& bpp : bodies_) {
        BodyProxy& bp = *bpp;
        Body& b = *bp.component;
        b2Body* body = bp.body;
        if (body->GetType() == b2_dynamicBody) {
            if (b.pendingForce_ != Vec2{}) body->ApplyForceToCenter(toB2(b.pendingForce_), true);
            if (b.pendingPointForce_ != Vec2{} || b.pendingMoment_ != 0) {
                b2Vec2 f = toB2(b.pendingPointForce_);
                body->ApplyForceToCenter(f, true);
                body->ApplyTorque(b.pendingMoment_ - b2Cross(body->GetWorldCenter(), f), true);
            }
        }
        b.pendingForce_ = {};
        b.pendingPointForce_ = {};
        b.pendingMoment_ = 0;
        if (b.pendingMove_) {
            b2Vec2 target = toB2(*b.pendingMove_);
            b.pendingMove_.reset();
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(target, body->GetAngle());
                Transform& t = bp.object->transform();
                t.setPosition({target.x, target.y, t.position().z});
                bp.synced = worldAffine(t);
                bp.syncedPosition = target;
                for (ColliderProxy* cp : bp.colliders) cp->synced = worldAffine(cp->collider->transform());
            } else {
                bp.moving = true;
                bp.moveTarget = target;
                bp.velocityBeforeMove = body->GetLinearVelocity();
                b2Vec2 v = (1.0f / dt) * (target - body->GetPosition());
                if (body->GetType() == b2_dynamicBody) {
                    // Box2D adds gravity and damps before it moves the body; undo both for this step.
                    v = (1.0f + dt * body->GetLinearDamping()) * v - (dt * body->GetGravityScale()) * gravity;
                }
                body->SetLinearVelocity(v);
            }
        }
    }
    collisionEvents_.clear();
    stepping_ = true;
    world_.Step(dt, velocityIterations, positionIterations);
    stepping_ = false;
    for (auto& bp : bodies_) writeBack(*bp);
    refreshLayerTrees();
    worldBoxDirty_ = true;
    updateTriggers();
    deliverCollisions();
    deliverTriggers();
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::layersMeet(const Collider& a, const Collider& b) const {
    const Settings& s = engine_.assets().settings();
    int la = a.gameObject().layer(), lb = b.gameObject().layer();
    return s.layersCollide(la, lb) && s.layersCollide(lb, la);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers never block; their overlaps are found by updateTriggers for every kind of body.
    if (a->IsSensor() || b->IsSensor()) return false;
    return layersMeet(*colliderOf(a), *colliderOf(b));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (a == b) return;
    std::uint64_t sa = a->serial_, sb = b->serial_;
    auto key = sa < sb ? std::make_pair(sa, sb) : std::make_pair(sb, sa);
    if (++touching_[key] != 1) return;  // another piece of the same two colliders already touches
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 point(0, 0);
    for (int i = 0; i < n; ++i) point += wm.points[i];
    if (n > 0) point = (1.0f / static_cast<float>(n)) * point;
    CollisionEvent ev;
    ev.a = a;
    ev.b = b;
    ev.normal = wm.normal;
    ev.point = point;
    ev.velocityA = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    ev.velocityB = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    if (sa > sb) {
        std::swap(ev.a, ev.b);
        std::swap(ev.velocityA, ev.velocityB);
        ev.normal = -ev.normal;
    }
    ev.first = key.first;
    ev.second = key.second;
    collisionEvents_.push_back(ev);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    std::uint64_t sa = colliderOf(contact->GetFixtureA())->serial_;
    std::uint64_t sb = colliderOf(contact->GetFixtureB())->serial_;
    auto it = touching_.find(sa < sb ? std::make_pair(sa, sb) : std::make_pair(sb, sa));
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

namespace {

// Broad-phase candidates of a trigger, exact-tested against it.
struct TriggerQuery {
    PhysicsWorld* physics;
    const b2BroadPhase* broadPhase;
    const b2Fixture* fixture;
    const ColliderProxy* self;
    std::vector<TriggerPair>* out;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        const b2Fixture* g = proxy->fixture;
        Collider* other = colliderOf(g);
        Collider* mine = self->collider;
        if (other == mine || !other->isAlive() || g->GetBody() == fixture->GetBody()) return true;
        const ColliderProxy* op = PhysicsWorld::proxyOf(*other);
        if (!op) return true;
        // A pair of two triggers is found from the older one.
        if (op->trigger && op->serial < self->serial) return true;
        // Two body-less colliders of one object are one thing.
        if (self->own && op->own && &other->gameObject() == &mine->gameObject()) return true;
        if (!physics->layersMeet(*mine, *other)) return true;
        if (!fixturesOverlap(*fixture, 0, *g, proxy->childIndex)) return true;
        TriggerPair p;
        if (self->serial < op->serial) p = {self->serial, op->serial, mine, other};
        else p = {op->serial, self->serial, other, mine};
        out->push_back(p);
        return true;
    }
};

}  // namespace

void PhysicsWorld::updateTriggers() {
    pairScratch_.clear();
    const b2BroadPhase& bp = world_.GetContactManager().m_broadPhase;
    for (auto& cpp : colliders_) {
        ColliderProxy& cp = *cpp;
        if (!cp.trigger || !cp.collider->isAlive()) continue;
        for (b2Fixture* f : cp.fixtures) {
            TriggerQuery q{this, &bp, f, &cp, &pairScratch_};
            bp.Query(&q, f->GetAABB(0));
        }
    }
    std::sort(pairScratch_.begin(), pairScratch_.end());
    pairScratch_.erase(std::unique(pairScratch_.begin(), pairScratch_.end(),
                                   [](const TriggerPair& x, const TriggerPair& y) { return x.sameAs(y); }),
                       pairScratch_.end());
    triggerEvents_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < pairScratch_.size()) {
        if (j == pairScratch_.size() || (i < pairs_.size() && pairs_[i] < pairScratch_[j])) {
            triggerEvents_.push_back({TriggerCall::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || pairScratch_[j] < pairs_[i]) {
            triggerEvents_.push_back({TriggerCall::Enter, pairScratch_[j++]});
        } else {
            triggerEvents_.push_back({TriggerCall::Stay, pairScratch_[j++]});
            ++i;
        }
    }
    pairs_.swap(pairScratch_);
}

bool PhysicsWorld::pairPresent(const TriggerPair& p) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), p);
}

void PhysicsWorld::deliverTriggers() {
    for (std::size_t i = 0; i < triggerEvents_.size(); ++i) {
        PendingTrigger ev = triggerEvents_[i];
        Collider& a = *ev.pair.a;
        Collider& b = *ev.pair.b;
        // Enter and stay only while the pair still overlaps: a callback before this one may
        // have removed a collider (which sent the exit already).
        auto live = [&] { return ev.call == TriggerCall::Exit || (pairPresent(ev.pair) && a.isAlive() && b.isAlive()); };
        if (!live()) continue;
        deliverTrigger(ev.call, a, bodyObjectOf(a), b);
        if (!live()) continue;
        deliverTrigger(ev.call, b, bodyObjectOf(b), a);
    }
    triggerEvents_.clear();
}

void PhysicsWorld::deliverCollisions() {
    std::stable_sort(collisionEvents_.begin(), collisionEvents_.end(), [](const CollisionEvent& x, const CollisionEvent& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    collisionScratch_.swap(collisionEvents_);
    collisionEvents_.clear();
    for (std::size_t i = 0; i < collisionScratch_.size(); ++i) {
        CollisionEvent ev = collisionScratch_[i];
        auto live = [&] { return ev.a->isAlive() && ev.b->isAlive() && ev.a->proxy_ && ev.b->proxy_; };
        if (!live()) continue;
        Collision forA{ev.b, ev.a, toVec(-ev.normal), toVec(ev.point), toVec(ev.velocityB - ev.velocityA)};
        deliverCollision(*ev.a, forA);
        if (!live()) continue;
        Collision forB{ev.a, ev.b, toVec(ev.normal), toVec(ev.point), toVec(ev.velocityA - ev.velocityB)};
        deliverCollision(*ev.b, forB);
    }
    collisionScratch_.clear();
}

namespace {

template <class F>
void forEachReceiver(Engine& engine, GameObject& own, GameObject* bodyObject, const char* step, F&& call) {
    auto run = [&](GameObject& o) {
        if (!o.isAlive() || !o.activeInHierarchy()) return;
        for (std::size_t k = 0; k < o.componentCount(); ++k) {
            Component* comp = o.componentAt(k);
            if (!comp->isAlive()) continue;
            if (!o.activeInHierarchy()) return;
            engine.guarded(*comp, step, [&] { call(*comp); });
        }
    };
    run(own);
    if (bodyObject && bodyObject != &own) run(*bodyObject);
}

}  // namespace

void PhysicsWorld::deliverTrigger(TriggerCall call, Collider& self, GameObject* selfBodyObject, Collider& other) {
    switch (call) {
        case TriggerCall::Enter:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerEnter",
                            [&](Component& c) { c.onTriggerEnter(other); });
            break;
        case TriggerCall::Stay:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerStay",
                            [&](Component& c) { c.onTriggerStay(other); });
            break;
        case TriggerCall::Exit:
            forEachReceiver(engine_, self.gameObject(), selfBodyObject, "onTriggerExit",
                            [&](Component& c) { c.onTriggerExit(other); });
            break;
    }
}

void PhysicsWorld::deliverCollision(Collider& self, const Collision& collision) {
    forEachReceiver(engine_, self.gameObject(), bodyObjectOf(self), "onCollisionEnter",
                    [&](Component& c) { c.onCollisionEnter(collision); });
}

// ---------------------------------------------------------------- world extent

void PhysicsWorld::refreshWorldBox() {
    worldBoxEmpty_ = true;
    for (const auto& cp : colliders_)
        for (const b2Fixture* f : cp->fixtures) include(worldBox_, worldBoxEmpty_, f->GetAABB(0));
    worldBoxDirty_ = false;
}

float PhysicsWorld::reachFrom(b2Vec2 origin, float distance) {
    if (!(distance > 0)) return 0;
    // Box2D wants a finite segment; beyond the farthest shape there is nothing to hit.
    constexpr float kPlainDistance = 1e4f;
    if (distance <= kPlainDistance) return distance;
    if (worldBoxDirty_) refreshWorldBox();
    if (worldBoxEmpty_) return std::min(distance, 1.0f);
    float dx = std::max(std::fabs(origin.x - worldBox_.lowerBound.x), std::fabs(origin.x - worldBox_.upperBound.x));
    float dy = std::max(std::fabs(origin.y - worldBox_.lowerBound.y), std::fabs(origin.y - worldBox_.upperBound.y));
    return std::min(distance, std::sqrt(dx * dx + dy * dy) + 1.0f);
}

}  // namespace rt::detail
