// Solid contacts as the game sees them. Box2D reports each touching pair of fixtures; the game
// wants one collision enter when two colliders start touching (several pieces of the same two
// colliders count once). The recorder counts the touching pieces per pair, keeps the first
// contact of each new pair until the step is over (callbacks must not run inside Box2D's step)
// and hands them out in pair order.
#pragma once
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace rt {
class Collider;
}

namespace rt::detail {

struct CollisionEvent {
    std::uint64_t first = 0, second = 0;  // creation orders, first < second
    Collider* a = nullptr;                // the collider created first
    Collider* b = nullptr;
    b2Vec2 normal{0, 0};  // from a toward b
    b2Vec2 point{0, 0};
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
};

class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // One piece contact of the pair (ev.first, ev.second) began; the event is kept when it is
    // the pair's first.
    void began(const CollisionEvent& ev);
    void ended(std::uint64_t first, std::uint64_t second);
    bool touching(std::uint64_t first, std::uint64_t second) const;
    // The events kept since the last call, in pair order (then in the order they came).
    void take(std::vector<CollisionEvent>& out);

private:
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;
    std::vector<CollisionEvent> events_;
};

}  // namespace rt::detail
