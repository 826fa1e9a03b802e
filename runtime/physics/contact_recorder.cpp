/*
 * Folds Box2D's contacts between fixtures into one event per pair of colliders. BeginContact puts
 * the collider created first in front and passes the event to began, which keeps it only when the
 * pair's count rises to 1; EndContact lowers that count through ended. The counts outlive take, so
 * a pair that goes on touching gives no second event.
 */
#include "runtime/physics/contact_recorder.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "runtime/physics/collider.hpp"

namespace rt::detail {

namespace {
Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    // EndContact skips the same case by serial, which keeps the counts in balance.
    if (a == b) return;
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
    ev.first = a->creationOrder();
    ev.second = b->creationOrder();
    // Everything that has a side must swap together: with serials 7 and 3, the collider with 3
    // becomes a, and a normal of (0, 1) becomes (0, -1), still from a toward b.
    if (ev.first > ev.second) {
        std::swap(ev.a, ev.b);
        std::swap(ev.first, ev.second);
        std::swap(ev.velocityA, ev.velocityB);
        ev.normal = -ev.normal;
    }
    began(ev);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    std::uint64_t sa = colliderOf(contact->GetFixtureA())->creationOrder();
    std::uint64_t sb = colliderOf(contact->GetFixtureB())->creationOrder();
    if (sa == sb) return;
    ended(std::min(sa, sb), std::max(sa, sb));
}

void ContactRecorder::began(const CollisionEvent& ev) {
    if (++touching_[{ev.first, ev.second}] != 1) return;  // another piece of the pair already touches
    events_.push_back(ev);
}

void ContactRecorder::ended(std::uint64_t first, std::uint64_t second) {
    auto it = touching_.find({first, second});
    // The entry must go at zero, because touching() looks only for the key.
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

bool ContactRecorder::touching(std::uint64_t first, std::uint64_t second) const {
    return touching_.count({first, second}) != 0;
}

void ContactRecorder::take(std::vector<CollisionEvent>& out) {
    // A pair that parted and met again between two calls is listed twice, and the stable sort
    // keeps those in order.
    std::stable_sort(events_.begin(), events_.end(), [](const CollisionEvent& x, const CollisionEvent& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    out.swap(events_);
    events_.clear();
}

}  // namespace rt::detail
