/*
 * Ties a collider to the physics system and caches the local pieces made from its fields. Enabling
 * hands the collider to the physics, and disabling or destroying takes it out again. refreshPieces
 * compares a flat list of numbers, the offset and then what the derived class appends, with the
 * list of the last build, and runs shapeFromFields only when they differ. bounds places the cached
 * pieces with the object's current transform.
 */
#include "runtime/physics/collider.hpp"

#include <atomic>
#include <cstring>

#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/physics/affine2.hpp"
#include "runtime/physics/component_support.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/body_sync.hpp"

namespace rt {

namespace detail {

Physics* physicsFor(Component& c) {
    Engine& e = c.engine();
    if (Physics* p = e.system<Physics>()) return p;
    static const std::string kMessage =
        "physics components need rt::Physics::install(engine): without it they are neither simulated nor found by "
        "queries";
    // The search leaves out the suffix, which names just the first component, so other components
    // find the same message.
    if (!e.log().contains(kMessage)) e.log().warning(kMessage + " (first: " + c.typeName() + " on '" + c.gameObject().path() + "')");
    return nullptr;
}

std::uint64_t nextSerial() {
    // Shared by colliders and bodies; only the order matters.
    static std::atomic<std::uint64_t> next{1};
    // Atomic, so objects made on different threads still get different numbers; the first is 1.
    return next++;
}

}  // namespace detail

Collider::Collider() : serial_(detail::nextSerial()) {}

Collider::~Collider() {
    if (physics_ && proxy_) physics_->forgetCollider(*this);
}

void Collider::onEnable() {
    if (Physics* p = detail::physicsFor(*this)) p->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
}

Body* Collider::attachedBody() const {
    if (proxy_ && proxy_->attached) return proxy_->attached->component;
    return nullptr;
}

namespace {

bool pieceWithinWorld(const detail::ShapePiece& p) {
    if (!limits::withinWorld(p.radius)) return false;
    for (int i = 0; i < p.count; ++i)
        if (!limits::withinWorld(p.points[static_cast<std::size_t>(i)])) return false;
    return true;
}

}  // namespace

std::string Collider::shapeFromFields(std::vector<detail::ShapePiece>& out) const {
    std::string problem;
    if (!limits::withinWorld(offset)) {
        // Nothing of such a shape may reach the physics, where it would break the world.
        return "field 'offset' " + limits::worldRangeText() + "; the collider has no shape";
    }
    buildPieces(out, problem);
    for (const auto& p : out) {
        if (pieceWithinWorld(p)) continue;
        // One piece out of range drops them all, and this message replaces whatever buildPieces
        // reported.
        out.clear();
        problem = "the shape's size " + limits::worldRangeText() + "; the collider has no shape";
        break;
    }
    return problem;
}

void Collider::checkFields(std::vector<std::string>& problems) const {
    // Built into a local list, so a check leaves the cached pieces and their version as they were.
    std::vector<detail::ShapePiece> scratch;
    std::string problem = shapeFromFields(scratch);
    if (!problem.empty()) problems.push_back(problem);
}

bool Collider::refreshPieces() const {
    paramScratch_.clear();
    paramScratch_.push_back(offset.x);
    paramScratch_.push_back(offset.y);
    shapeParameters(paramScratch_);
    // Compared bit for bit: a NaN in the data must not rebuild (and complain) every step.
    if (piecesBuilt_ && paramScratch_.size() == builtParams_.size() &&
        std::memcmp(paramScratch_.data(), builtParams_.data(), paramScratch_.size() * sizeof(float)) == 0)
        return false;
    // The swap keeps both buffers' storage for reuse; the old list becomes scratch for the next
    // comparison.
    builtParams_.swap(paramScratch_);
    pieces_.clear();
    std::string problem = shapeFromFields(pieces_);
    piecesBuilt_ = true;
    // Raised even when the new shape is empty, so that a shape that is gone also counts as a
    // change.
    ++piecesVersion_;
    // Reached only after a change of the fields, so a lasting problem is logged once and not at
    // each call.
    if (!problem.empty() && gameObject().enginePtr())
        log().error(typeName() + " on '" + gameObject().path() + "': " + problem);
    return true;
}

bool Collider::sameParameters(const float* built, std::size_t count) const {
    // Overwrites paramScratch_, so `built` must not point into it; shapeFieldsChanged passes part
    // of builtParams_.
    paramScratch_.clear();
    shapeParameters(paramScratch_);
    return paramScratch_.size() == count && std::memcmp(paramScratch_.data(), built, count * sizeof(float)) == 0;
}

Bounds Collider::bounds() const {
    const auto& ps = pieces();
    detail::Affine2 a = detail::worldAffine(transform());
    bool any = false;
    Vec2 lo, hi;
    auto add = [&](Vec2 p, float r) {
        Vec2 l{p.x - r, p.y - r}, h{p.x + r, p.y + r};
        if (!any) {
            lo = l;
            hi = h;
            any = true;
            return;
        }
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, h.x), std::max(hi.y, h.y)};
    };
    for (const auto& piece : ps) {
        if (piece.kind == detail::ShapePiece::Kind::Circle) {
            // A circle stays a circle under uneven scale and takes the longer axis: with axis
            // lengths 2 and 3, radius 0.5 reaches 1.5.
            add(a.apply(piece.points[0]), piece.radius * std::max(a.ex.length(), a.ey.length()));
        } else {
            // The transform moves the corners but leaves the rounding unscaled: at scale 3, an
            // edge radius of 0.1 still adds 0.1 on each side.
            for (int i = 0; i < piece.count; ++i) add(a.apply(piece.points[static_cast<std::size_t>(i)]), piece.radius);
        }
    }
    Bounds b;
    if (!any) {
        b.center = {a.origin.x, a.origin.y, a.z};
        return b;
    }
    b.setMinMax({lo.x, lo.y, a.z}, {hi.x, hi.y, a.z});
    return b;
}

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace rt
