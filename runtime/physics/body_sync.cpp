/*
 * Mirrors Body and Collider components into a Box2D world and carries changes both ways around a
 * physics step. A collider's fixtures hang on the nearest registered Body up its parent chain, or
 * on a Box2D body of their own when there is none. sync() pushes changed fields and poses in,
 * applyPending() turns summed forces and requested moves into Box2D calls, and after the step
 * writeBack() returns poses and velocities to the components. Proxies remember the last values
 * exchanged, so both directions act on differences, and transform listeners fill the dirty list
 * that limits the pose checks.
 */
#include "runtime/physics/body_sync.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_decompose.hpp"

namespace rt::detail {

namespace {

struct Frame {
    b2Vec2 position;
    // In radians, unlike the components' degrees.
    float angle;
};

// The Box2D pose of an object: its origin and the turn of its x axis (the y axis when x is
// scaled to nothing). Mirroring and scale stay in the shapes.
Frame frameOf(const Affine2& a) {
    float angle = 0;
    // An axis shorter than 1e-6 has no usable direction. A y axis turned by angle t is (-sin t,
    // cos t), hence the swapped arguments in the fallback. An object mirrored in x, with ex (-1,
    // 0), gets the angle pi, and the mirroring that remains shows up in its relative ey.
    if (a.ex.sqrLength() > 1e-12f) angle = std::atan2(a.ex.y, a.ex.x);
    else if (a.ey.sqrLength() > 1e-12f) angle = std::atan2(-a.ey.x, a.ey.y);
    return {{a.origin.x, a.origin.y}, angle};
}

Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// Expresses a world pose in the frame of a Box2D body. The axes are directions, so they are turned
// back but not shifted like the origin.
Affine2 relativeTo(const b2Transform& xf, const Affine2& a) {
    Affine2 r;
    r.origin = toVec(b2MulT(xf.q, toB2(a.origin) - xf.p));
    r.ex = toVec(b2MulT(xf.q, toB2(a.ex)));
    r.ey = toVec(b2MulT(xf.q, toB2(a.ey)));
    r.z = a.z;
    return r;
}

// The tolerance is absolute near zero and relative for large values: 0.0001 around 0, 0.01 around
// 99. NaN compares as different and so leads to a rebuild.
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
    // Reached when the field holds a value outside the enum.
    return b2_dynamicBody;
}

bool finite(float v) { return std::isfinite(v); }

// Mass the simulation can use: Box2D needs it above 0.
float usableMass(float m) { return finite(m) && m >= 1e-4f ? m : 1e-4f; }

// One Box2D shape made from a piece placed in its body's frame; false when it degenerates
// (a piece scaled to nothing is not an error: objects are often scaled from 0 when they appear).
struct ShapeBuffer {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    // Points at one of the members above, so it holds until the next makeShape call on this
    // buffer, and a copied buffer would still point into the original.
    const b2Shape* shape = nullptr;
};

bool makeShape(const ShapePiece& piece, const Affine2& rel, ShapeBuffer& out) {
    // For segments and polygons the radius is a margin around the placed outline and is not scaled
    // by the object; for circles it is the size itself and is scaled.
    const float rounding = std::max(0.0f, piece.radius);
    switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            // A Box2D circle cannot become an ellipse, so the longer axis decides: radius 0.5 on
            // an object scaled by 2 and 3 gives 1.5.
            float scale = std::max(rel.ex.length(), rel.ey.length());
            float r = piece.radius * scale;
            // Negated so that a NaN radius is refused as well.
            if (!(r > b2_linearSlop * 0.1f) || !finite(r)) return false;
            out.circle.m_p = toB2(rel.apply(piece.points[0]));
            out.circle.m_radius = r;
            out.shape = &out.circle;
            return true;
        }
        case ShapePiece::Kind::Segment: {
            Vec2 a = rel.apply(piece.points[0]), b = rel.apply(piece.points[1]);
            // One infinite or NaN coordinate makes the sum non-finite, so a single test covers all
            // four.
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
            // Box2D polygons have a fixed corner limit and need at least a triangle; welding close
            // corners may have left fewer.
            if (kept.size() < 3 || kept.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
            float area = 0;
            // Sums to twice the signed area, positive for counter-clockwise corners: a 1 by 2
            // rectangle gives 4, halved to 2 in the test below.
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


// The lists stay sorted by serial, which the binary searches here depend on. It also makes a walk
// over them follow the serials rather than the order in which components were enabled.
template <class T>
void insertBySerial(std::vector<T*>& list, T* p) {
    auto at = std::lower_bound(list.begin(), list.end(), p->serial, [](const T* x, std::uint64_t s) { return x->serial < s; });
    list.insert(at, p);
}

template <class T>
void eraseBySerial(std::vector<T*>& list, const T* p) {
    auto at = std::lower_bound(list.begin(), list.end(), p->serial, [](const T* x, std::uint64_t s) { return x->serial < s; });
    // The pointer test leaves the list alone when p is not in it.
    if (at != list.end() && *at == p) list.erase(at);
}

template <class T>
void eraseOwnedBySerial(std::vector<std::unique_ptr<T>>& list, const T* p) {
    auto at = std::lower_bound(list.begin(), list.end(), p->serial,
                               [](const std::unique_ptr<T>& x, std::uint64_t s) { return x->serial < s; });
    // Erasing the entry destroys the proxy, so p dangles afterwards.
    if (at != list.end() && at->get() == p) list.erase(at);
}

template <class T>
void insertOwnedBySerial(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> p) {
    auto at = std::lower_bound(list.begin(), list.end(), p->serial,
                               [](const std::unique_ptr<T>& x, std::uint64_t s) { return x->serial < s; });
    list.insert(at, std::move(p));
}

}  // namespace

// Gives back the rounding that makeShape was asked for: polygons and edges carry Box2D's skin on
// top of it, while a circle's radius is all its own.
float queryRadius(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle) return shape.m_radius;
    return std::max(0.0f, shape.m_radius - b2_polygonRadius);
}

void Watch::transformChanged(Transform&) {
    // The flag keeps a watch from being listed twice, however often its transform changes between
    // two syncs.
    if (!dirty) sync->noteDirty(*this);
}

BodySync::BodySync(Engine& engine, Physics& owner, b2World& world, LayerTrees& trees)
    : engine_(engine), owner_(owner), world_(world), trees_(trees) {}

// Components may live on after this, so their pointers are cleared and later calls such as the
// Body destructor skip the removal. The Box2D bodies are left to the world. Watched objects must
// still exist here, because their transforms are touched.
BodySync::~BodySync() {
    for (auto& cp : colliders_) {
        cp->collider->proxy_ = nullptr;
        cp->collider->physics_ = nullptr;
    }
    for (auto& bp : bodies_) {
        bp->component->proxy_ = nullptr;
        bp->component->physics_ = nullptr;
    }
    for (auto& [object, w] : watches_) w->object->transform().setListener(nullptr);
}

void BodySync::noteDirty(Watch& w) {
    w.dirty = true;
    dirty_.push_back(&w);
}

// An object has one watch, shared by its Body and its colliders and created on first use. It is
// held by pointer, so the address given to the transform survives growth of the map.
Watch& BodySync::watch(GameObject& o) {
    auto& w = watches_[&o];
    if (!w) {
        w = std::make_unique<Watch>();
        w->sync = this;
        w->object = &o;
        o.transform().setListener(w.get());
    }
    return *w;
}

void BodySync::unwatchIfIdle(GameObject& o) {
    auto it = watches_.find(&o);
    if (it == watches_.end()) return;
    Watch& w = *it->second;
    if (w.body || !w.colliders.empty()) return;
    // The watch is about to be freed; left in the list, the next sync would follow a dangling
    // pointer.
    if (w.dirty) dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &w), dirty_.end());
    // Another listener may have taken the place since; that one is left alone.
    if (o.transform().listener() == &w) o.transform().setListener(nullptr);
    watches_.erase(it);
}

// ---------------------------------------------------------------- membership

BodyProxy* BodySync::resolveBody(const Collider& c) const {
    if (bodyOf_.empty()) return nullptr;
    // Starts at the collider's own object, so a Body there wins over one on a parent.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyOf_.find(&t->gameObject());
        if (it != bodyOf_.end()) return it->second;
    }
    return nullptr;
}

GameObject* BodySync::bodyObjectOf(const Collider& c) {
    // A proxy made for a lone collider has no component, so such a collider reports no body
    // object.
    if (c.proxy_ && c.proxy_->attached && c.proxy_->attached->component) return c.proxy_->attached->object;
    return nullptr;
}

void BodySync::addCollider(Collider& c) {
    if (c.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& cp = *owned;
    cp.collider = &c;
    cp.serial = c.serial_;
    c.proxy_ = &cp;
    c.physics_ = &owner_;
    // Moving the unique_ptr does not move the proxy, so cp and c.proxy_ stay valid.
    insertOwnedBySerial(colliders_, std::move(owned));
    watch(c.gameObject()).colliders.push_back(&cp);
    attach(cp);
}

void BodySync::removeCollider(Collider& c) {
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    // Comes first because the fixtures carry a pointer to the collider and the trees hold the
    // fixtures. The lists with raw pointers to the proxy follow, all before it is freed.
    detach(*cp);
    if (cp->listedAsTrigger) eraseBySerial(triggers_, cp);
    if (cp->movedByCode) movedByCode_.erase(std::remove(movedByCode_.begin(), movedByCode_.end(), cp), movedByCode_.end());
    if (auto it = watches_.find(&c.gameObject()); it != watches_.end()) {
        auto& list = it->second->colliders;
        list.erase(std::remove(list.begin(), list.end(), cp), list.end());
    }
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    eraseOwnedBySerial(colliders_, cp);  // frees the proxy
    unwatchIfIdle(c.gameObject());
}

void BodySync::addBody(Body& b) {
    if (b.proxy_) return;
    GameObject& obj = b.gameObject();
    if (bodyOf_.count(&obj)) {
        engine_.log().error("'" + obj.path() + "' has more than one Body; only the first moves its colliders");
        return;
    }
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& ref = *owned;
    ref.component = &b;
    ref.object = &obj;
    ref.serial = b.serial_;
    // Pose and angle as Box2D is about to receive them; later changes are measured against these.
    ref.synced = worldAffine(obj.transform());
    Frame f = frameOf(ref.synced);
    // Written as a failed equality so that NaN is reported too.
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
    // A resting body is simulated on every step instead of being put to sleep by Box2D.
    def.allowSleep = false;
    ref.body = world_.CreateBody(&def);
    ref.syncedPosition = f.position;
    ref.syncedAngle = f.angle;
    // The field values as Box2D now has them, for syncBodyFields to compare with. The mass is kept
    // as given, not as corrected, so that an unusable one is not taken for a change at the next
    // sync.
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
    insertOwnedBySerial(bodies_, std::move(owned));
    watch(obj).body = &ref;
    // Static stands for "was not there": the count rises only if the new body is dynamic.
    countDynamic(BodyType::Static, ref.type);
    // Colliders of the object and its children now move with it.
    for (auto& cp : colliders_) {
        // resolveBody finds the nearest Body, so colliders under a deeper Body stay with it, while
        // those held by one further up, or standing alone, move here.
        if (resolveBody(*cp->collider) == &ref && cp->attached != &ref) {
            detach(*cp);
            attach(*cp);
        }
    }
    // Attaching a collider already does this; a body without colliders still needs its mass set.
    applyMass(ref);
}

void BodySync::removeBody(Body& b) {
    BodyProxy* bp = b.proxy_;
    if (!bp) return;
    auto it = bodyOf_.find(bp->object);
    // Has to happen before the colliders are attached again, or resolveBody would hand them back
    // to this body.
    if (it != bodyOf_.end() && it->second == bp) bodyOf_.erase(it);
    // A copy, because detach erases from the original list.
    std::vector<ColliderProxy*> moved = bp->colliders;
    // Must precede DestroyBody: detach destroys fixtures on that body and recomputes its mass.
    for (ColliderProxy* cp : moved) detach(*cp);
    world_.DestroyBody(bp->body);
    bp->body = nullptr;
    countDynamic(bp->type, BodyType::Static);
    // Taken now because bp is freed below, while the object is still needed at the end.
    GameObject& obj = *bp->object;
    if (auto w = watches_.find(&obj); w != watches_.end() && w->second->body == bp) w->second->body = nullptr;
    b.proxy_ = nullptr;
    b.physics_ = nullptr;
    eraseOwnedBySerial(bodies_, bp);
    // They stay in the world: static now, or with a Body further up.
    for (ColliderProxy* cp : moved) attach(*cp);
    unwatchIfIdle(obj);
}

void BodySync::adoptExisting() {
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

void BodySync::attach(ColliderProxy& cp) {
    Collider& c = *cp.collider;
    Affine2 pose = worldAffine(c.transform());
    BodyProxy* b = resolveBody(c);
    if (!b) {
        // With no Body to join, the collider gets a Box2D body at its own pose. No component is
        // set on this proxy, which is how applyMass and bodyObjectOf tell it from a Body's.
        cp.own = std::make_unique<BodyProxy>();
        BodyProxy& own = *cp.own;
        Frame f = frameOf(pose);
        b2BodyDef def;
        // The flag survives detaching, so a collider that has been moved once is kinematic again
        // straight away when it is re-attached.
        def.type = cp.movedByCode ? b2_kinematicBody : b2_staticBody;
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
    // Both links must stand before buildFixtures, which reads the body through cp.attached.
    cp.attached = b;
    b->colliders.push_back(&cp);
    buildFixtures(cp, pose);
}

void BodySync::detach(ColliderProxy& cp) {
    // The fixtures go while their body still exists.
    destroyFixtures(cp);
    BodyProxy* b = cp.attached;
    if (cp.own) {
        world_.DestroyBody(cp.own->body);
        cp.own.reset();
    } else if (b) {
        b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &cp), b->colliders.end());
        // The remaining shapes have another centre of mass and inertia.
        applyMass(*b);
    }
    cp.attached = nullptr;
}

void BodySync::destroyFixtures(ColliderProxy& cp) {
    // The trees hold pointers to the fixtures destroyed next.
    removeFromTrees(cp);
    for (b2Fixture* f : cp.fixtures) f->GetBody()->DestroyFixture(f);
    cp.fixtures.clear();
    cp.boxes.clear();
}

void BodySync::setTrigger(ColliderProxy& cp, bool trigger) {
    // Also covers a rebuild with an unchanged flag; listedAsTrigger below prevents a second entry
    // in the list.
    cp.trigger = trigger;
    if (trigger == cp.listedAsTrigger) return;
    if (trigger) insertBySerial(triggers_, &cp);
    else eraseBySerial(triggers_, &cp);
    cp.listedAsTrigger = trigger;
}

void BodySync::buildFixtures(ColliderProxy& cp, const Affine2& pose) {
    destroyFixtures(cp);
    Collider& c = *cp.collider;
    BodyProxy& b = *cp.attached;
    // Relative to the body as Box2D has it, so the body's pose must be synced first. A lone
    // collider at (5, 0) scaled by 2 gets origin (0, 0) and ex (2, 0): just scale and mirroring
    // are left for the shapes.
    cp.rel = relativeTo(b.body->GetTransform(), pose);
    cp.synced = pose;
    cp.layer = c.gameObject().layer();
    setTrigger(cp, c.isTrigger);
    ShapeBuffer buffer;
    const std::vector<ShapePiece>& pieces = c.pieces();
    // Read after pieces(), so that a rebuild inside that call is counted; otherwise the next sync
    // would build the fixtures again.
    cp.piecesVersion = c.piecesVersion_;
    for (const ShapePiece& piece : pieces) {
        // A collider may end up without fixtures. It stays registered and gets them once its
        // placement or fields change to something usable.
        if (!makeShape(piece, cp.rel, buffer)) continue;
        b2FixtureDef def;
        def.shape = buffer.shape;
        def.density = 1.0f;  // only for the centre of mass: applyMass sets the mass itself
        def.friction = 0.4f;
        def.restitution = 0.0f;
        def.isSensor = cp.trigger;
        // Box2D's own filter bits are unused (the contact filter decides); queries read the layer here.
        def.filter.categoryBits = static_cast<uint16>(cp.layer & 31);
        // Leads from a fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        if (b2Fixture* f = b.body->CreateFixture(&def)) cp.fixtures.push_back(f);
    }
    // CreateFixture makes Box2D recompute the mass from the density, so the Body's mass is put
    // back afterwards.
    if (b.component) applyMass(b);
    // The boxes are still empty here, so a collider moved by code is switched off for the moment;
    // the end of sync() switches it on again if a dynamic body is near.
    if (cp.own) placeInBroadPhase(cp);
    addToTrees(cp);
}

void BodySync::addToTrees(ColliderProxy& cp) {
    // Remembered apart from cp.layer, which syncColliderPose overwrites before it removes the
    // boxes from the old layer's tree.
    cp.treeLayer = cp.layer & 31;
    const b2Transform& xf = cp.attached->body->GetTransform();
    for (b2Fixture* f : cp.fixtures) {
        b2AABB box;
        // Child 0 is the whole shape for circles, edges and polygons. Boxes and tree ids are
        // appended in fixture order, and refreshBoxes relies on the matching indices.
        f->GetShape()->ComputeAABB(&box, xf, 0);
        cp.boxes.push_back(box);
        cp.treeIds.push_back(trees_.add(cp.treeLayer, box, f));
    }
}

// Leaves cp.boxes as it is; callers that add the fixtures again must clear it first.
void BodySync::removeFromTrees(ColliderProxy& cp) {
    for (int32 id : cp.treeIds) trees_.remove(cp.treeLayer, id);
    cp.treeIds.clear();
}

void BodySync::refreshBoxes(ColliderProxy& cp) {
    const b2Transform& xf = cp.attached->body->GetTransform();
    for (std::size_t i = 0; i < cp.fixtures.size(); ++i) {
        // Read before ComputeAABB overwrites the box, to tell the tree how far it moved.
        const b2Vec2 before = cp.boxes[i].GetCenter();
        cp.fixtures[i]->GetShape()->ComputeAABB(&cp.boxes[i], xf, 0);
        trees_.move(cp.treeLayer, cp.treeIds[i], cp.boxes[i], cp.boxes[i].GetCenter() - before);
    }
}

void BodySync::applyMass(BodyProxy& bp) {
    // Box2D gives mass to dynamic bodies alone; one that becomes dynamic later gets it through
    // syncBodyFields.
    if (!bp.component || !bp.body || bp.body->GetType() != b2_dynamicBody) return;
    // Box2D's density-1 mass gives the centre and the spread of the shapes; the game wants the
    // mass from the Body, so scale the inertia to it.
    bp.body->ResetMassData();
    b2MassData area;
    // Without the reset above, this would return the mass set by the previous call.
    bp.body->GetMassData(&area);
    b2MassData md;
    md.mass = usableMass(bp.component->mass);
    md.center = area.center;
    float c2 = b2Dot(area.center, area.center);
    // Box2D reports inertia about the body's origin; the part due to the centre's offset is taken
    // off, and added back below for the new mass. With area.mass 4, c2 1 and area.I 7, the central
    // part is 3; a Body mass of 2 then gives 3 * 0.5 + 2 * 1 = 3.5.
    float centralI = area.I - area.mass * c2;
    // Without shapes there is no inertia to scale, and with 0 a torque does not turn the body.
    md.I = (area.mass > 0 && centralI > 0) ? centralI * (md.mass / area.mass) + md.mass * c2 : 0.0f;
    bp.body->SetMassData(&md);
}

// ---------------------------------------------------------------- Box2D's broad phase

void BodySync::markMovedByCode(ColliderProxy& cp) {
    // Needs a collider with a body of its own. The flag is set before placeInBroadPhase, which
    // decides by it.
    cp.movedByCode = true;
    movedByCode_.push_back(&cp);
    cp.own->body->SetType(b2_kinematicBody);
    placeInBroadPhase(cp);
}

bool BodySync::wantedInBroadPhase(const ColliderProxy& cp) const {
    // Never moved: a static body, which Box2D pairs only when something moves next to it.
    if (!cp.movedByCode) return true;
    // Moved by code: a solid contact needs a dynamic body within reach, and triggers are ours
    // alone.
    if (cp.trigger || dynamicReach_.empty()) return false;
    for (const b2AABB& box : cp.boxes)
        for (const b2AABB& reach : dynamicReach_)
            if (b2TestOverlap(box, reach)) return true;
    return false;
}

void BodySync::refreshDynamicReach() {
    // Box2D moves a body at most b2_maxTranslation (2 units) a step: whatever lies farther from
    // a dynamic body's shapes than that cannot touch it in the coming step.
    constexpr float kReach = b2_maxTranslation + 1.0f;
    dynamicReach_.clear();
    for (const auto& bp : bodies_) {
        if (bp->type != BodyType::Dynamic) continue;
        bool any = false;
        // A default b2AABB is uninitialised, so the first box is copied rather than combined.
        b2AABB reach;
        for (const ColliderProxy* cp : bp->colliders)
            for (const b2AABB& box : cp->boxes) {
                if (any) reach.Combine(box);
                else reach = box;
                any = true;
            }
        // A dynamic body without shapes cannot touch anything.
        if (!any) continue;
        // Grows the box by 3 units on each side: (0, 0) to (1, 1) becomes (-3, -3) to (4, 4).
        reach.lowerBound -= b2Vec2(kReach, kReach);
        reach.upperBound += b2Vec2(kReach, kReach);
        dynamicReach_.push_back(reach);
    }
}

// Disabling the body takes it out of Box2D's broad phase and ends its contacts, while its boxes
// stay in the layer trees.
void BodySync::placeInBroadPhase(ColliderProxy& cp) {
    // movedByCode_ may still list a collider that has since joined a Body, and that body must not
    // be switched for its sake.
    if (!cp.own) return;
    const bool want = wantedInBroadPhase(cp);
    if (cp.own->body->IsEnabled() != want) cp.own->body->SetEnabled(want);
}

void BodySync::countDynamic(BodyType was, BodyType now) {
    const bool hadAny = dynamicBodies_ > 0;
    if (was == BodyType::Dynamic) --dynamicBodies_;
    if (now == BodyType::Dynamic) ++dynamicBodies_;
    // When the last dynamic body goes, sync() stops placing the moved colliders, so they are
    // switched off here once.
    if (hadAny && dynamicBodies_ == 0) {
        dynamicReach_.clear();
        for (ColliderProxy* cp : movedByCode_) placeInBroadPhase(*cp);
    }
    // With dynamic bodies, every sync places the moved colliders by their reach.
}

// ---------------------------------------------------------------- sync

void BodySync::sync() {
    // Nothing announces a write to a plain field, so every body is compared on each sync.
    for (auto& bp : bodies_) syncBodyFields(*bp);
    if (!dirty_.empty()) {
        // Bodies first: their colliders' placements are read relative to them.
        for (Watch* w : dirty_)
            if (w->body) syncBodyPose(*w->body);
        // Nothing here runs game code or writes a transform, so the lists hold still.
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            Watch* w = dirty_[i];
            w->dirty = false;
            for (std::size_t k = 0; k < w->colliders.size(); ++k) syncColliderPose(*w->colliders[k]);
        }
        dirty_.clear();
    }
    // After the poses, so that a rebuild places its shapes against the body's new transform.
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncColliderFields(*colliders_[i]);
    // Comes last because the reach is built from the boxes refreshed above.
    if (dynamicBodies_ > 0) {
        refreshDynamicReach();
        for (ColliderProxy* cp : movedByCode_) placeInBroadPhase(*cp);
    }
}

// Brings one object's pose up to date ahead of the next full sync; changed fields wait for that
// sync.
void BodySync::syncObject(GameObject& o) {
    auto it = watches_.find(&o);
    if (it == watches_.end() || !it->second->dirty) return;
    // It stays listed (and flagged) as changed: the next full sync compares its pose again,
    // which costs nothing when it has not moved since, and removing it stays the business of
    // the list's owner.
    Watch& w = *it->second;
    if (w.body) syncBodyPose(*w.body);
    for (std::size_t k = 0; k < w.colliders.size(); ++k) syncColliderPose(*w.colliders[k]);
}

void BodySync::syncBodyFields(BodyProxy& bp) {
    Body& b = *bp.component;
    b2Body* body = bp.body;
    bool massChanged = false;
    if (b.bodyType != bp.type) {
        body->SetType(toB2(b.bodyType));
        // Needs the old type, so it runs before bp.type is overwritten.
        countDynamic(bp.type, b.bodyType);
        bp.type = b.bodyType;
        // SetType and SetFixedRotation both make Box2D recompute the mass from the density, so
        // applyMass has to set it again.
        massChanged = true;
    }
    if (b.fixedRotation != bp.fixedRotation) {
        body->SetFixedRotation(b.fixedRotation);
        bp.fixedRotation = b.fixedRotation;
        massChanged = true;
    }
    // Compares bits, because NaN differs from itself under != and would repeat the warning on
    // every sync.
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
    // writeBack stores the same value on both sides, so a difference means that code has set the
    // velocity since.
    if (!(b.velocity == bp.velocity)) {
        body->SetLinearVelocity(toB2(b.velocity));
        bp.velocity = b.velocity;
    }
    if (b.angularVelocity != bp.angularVelocity) {
        body->SetAngularVelocity(b.angularVelocity * kDeg2Rad);
        bp.angularVelocity = b.angularVelocity;
    }
}

void BodySync::syncBodyPose(BodyProxy& bp) {
    Affine2 pose = worldAffine(bp.object->transform());
    // An exact comparison suffices: writeBack stores the pose as read back from the transform, so
    // its own writes do not look like a teleport.
    if (pose == bp.synced) return;
    // Moved by code: a teleport.
    Frame f = frameOf(pose);
    bp.body->SetTransform(f.position, f.angle);
    bp.synced = pose;
    bp.syncedPosition = f.position;
    bp.syncedAngle = f.angle;
}

void BodySync::syncColliderPose(ColliderProxy& cp) {
    Collider& c = *cp.collider;
    BodyProxy* wanted = resolveBody(c);
    // Null for a lone collider, to match what resolveBody returns when there is no Body.
    BodyProxy* current = cp.own ? nullptr : cp.attached;
    if (wanted != current) {
        // Re-parented, or the collider now sits under another Body.
        detach(cp);
        attach(cp);
        return;
    }
    // Handled before the pose test, which returns early for an object that has not moved.
    const int layer = c.gameObject().layer();
    if (layer != cp.layer) {
        cp.layer = layer;
        b2Filter filter;
        // The layer number itself, as in buildFixtures: layer 5 is stored as 5, not as the bit 32.
        filter.categoryBits = static_cast<uint16>(layer & 31);
        for (b2Fixture* f : cp.fixtures) f->SetFilterData(filter);  // refilters too
        removeFromTrees(cp);
        // addToTrees appends, and old boxes left here would shift the indices against the
        // fixtures.
        cp.boxes.clear();
        addToTrees(cp);
    }
    Affine2 pose = worldAffine(c.transform());
    if (pose == cp.synced) return;
    b2Body* body = cp.attached->body;
    if (cp.own) {
        // The first move turns the static body into a kinematic one, and it stays marked from then
        // on.
        if (!cp.movedByCode) markMovedByCode(cp);
        Frame f = frameOf(pose);
        body->SetTransform(f.position, f.angle);
        cp.own->synced = pose;
        cp.own->syncedPosition = f.position;
        cp.own->syncedAngle = f.angle;
    }
    // The body already has its new transform here, so a plain move or turn of a lone collider, or
    // of a Body together with its children, leaves the placement equal and just the boxes are
    // refreshed.
    if (!samePlacement(relativeTo(body->GetTransform(), pose), cp.rel)) {
        // Scaled, mirrored or moved relative to its body: the shape itself changes.
        buildFixtures(cp, pose);
        return;
    }
    cp.synced = pose;
    refreshBoxes(cp);
}

void BodySync::syncColliderFields(ColliderProxy& cp) {
    const Collider& c = *cp.collider;
    // bounds() rebuilds the pieces too when it sees changed fields: the version tells.
    if (c.piecesVersion_ != cp.piecesVersion || c.shapeFieldsChanged()) {
        buildFixtures(cp, worldAffine(c.transform()));
        return;
    }
    // The shapes stay valid, so the flag is flipped in place; Refilter makes Box2D judge existing
    // contacts anew.
    if (c.isTrigger != cp.trigger) {
        setTrigger(cp, c.isTrigger);
        for (b2Fixture* f : cp.fixtures) {
            f->SetSensor(cp.trigger);
            f->Refilter();
        }
        // A collider moved by code leaves the broad phase as a trigger and may return as a solid
        // one.
        placeInBroadPhase(cp);
    }
}

void BodySync::applyPending(float dt) {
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
                // Shifts the moment from the world origin to the centre of mass. A force (0, 2) at
                // (3, 0) has the moment 6; with the centre at (1, 0), 2 is subtracted and the
                // torque is 4.
                body->ApplyTorque(b.pendingMoment_ - b2Cross(body->GetWorldCenter(), f), true);
            }
        }
        // Cleared whatever the type, so that forces summed before a switch away from dynamic do
        // not act after a switch back.
        b.pendingForce_ = {};
        b.pendingPointForce_ = {};
        b.pendingMoment_ = 0;
        if (!b.pendingMove_) continue;
        b2Vec2 target = toB2(*b.pendingMove_);
        b.pendingMove_.reset();
        if (body->GetType() == b2_staticBody) {
            // A static body has no motion to give, so it is teleported. The transform is written
            // at once because writeBack skips static bodies.
            body->SetTransform(target, body->GetAngle());
            Transform& t = bp.object->transform();
            t.setPosition({target.x, target.y, t.position().z});
            // Recorded as synced, so that the next sync does not take this write for a move by
            // code.
            bp.synced = worldAffine(t);
            bp.syncedPosition = target;
            for (ColliderProxy* cp : bp.colliders) {
                cp->synced = worldAffine(cp->collider->transform());
                refreshBoxes(*cp);
            }
        } else {
            bp.moving = true;
            bp.moveTarget = target;
            // Put back by writeBack once the step is done.
            bp.velocityBeforeMove = body->GetLinearVelocity();
            // The speed that covers the distance in one step, so dt must be above 0: 1 unit in
            // 0.02 s needs 50 units per second.
            b2Vec2 v = (1.0f / dt) * (target - body->GetPosition());
            // With dt 0.1, gravity -10, gravity scale 1 and no drag, a wanted speed of 5 upwards
            // is set as 6; Box2D's gravity takes 1 off again before moving the body.
            if (body->GetType() == b2_dynamicBody) {
                // Box2D adds gravity and damps before it moves the body; undo both for this step.
                v = (1.0f + dt * body->GetLinearDamping()) * v - (dt * body->GetGravityScale()) * gravity;
            }
            body->SetLinearVelocity(v);
        }
    }
}

void BodySync::writeBack() {
    for (auto& bpp : bodies_) {
        BodyProxy& bp = *bpp;
        b2Body* body = bp.body;
        Body& b = *bp.component;
        if (bp.moving) {
            // Removes what rounding or Box2D's limit on movement per step left between the body
            // and its target.
            if (body->GetType() == b2_kinematicBody) body->SetTransform(bp.moveTarget, body->GetAngle());
            // Must precede the velocity read-back below, or the speed used for the move would end
            // up in the Body's field. What contacts did to a dynamic body's linear velocity during
            // this step is dropped with it.
            body->SetLinearVelocity(bp.velocityBeforeMove);
            bp.moving = false;
        }
        if (body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        // The stored values are copies of Box2D's own, so an exact comparison detects any motion.
        if (p != bp.syncedPosition || angle != bp.syncedAngle) {
            Transform& t = bp.object->transform();
            Vec3 wp = t.position();
            t.setPosition({p.x, p.y, wp.z});
            // Just the turn since the last exchange is applied, about the world z axis, which
            // keeps any tilt about x or y. Going from 0.5 to 0.6 radians turns the object by about
            // 5.7 degrees.
            if (angle != bp.syncedAngle)
                t.setRotation(Quat::angleAxis((angle - bp.syncedAngle) * kRad2Deg, {0, 0, 1}) * t.rotation());
            // Read back from the transform rather than computed, so that it matches bit for bit
            // when the next sync compares.
            bp.synced = worldAffine(t);
            bp.syncedPosition = p;
            bp.syncedAngle = angle;
            // The colliders moved with it: nothing for the next sync to rebuild.
            for (ColliderProxy* cp : bp.colliders) {
                cp->synced = worldAffine(cp->collider->transform());
                refreshBoxes(*cp);
            }
        }
        b.velocity = toVec(body->GetLinearVelocity());
        b.angularVelocity = body->GetAngularVelocity() * kRad2Deg;
        // Keeps the copies equal to the fields, so that the next sync does not push these
        // velocities back in.
        bp.velocity = b.velocity;
        bp.angularVelocity = b.angularVelocity;
    }
}

}  // namespace rt::detail
