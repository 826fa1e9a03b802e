// Which trigger pairs overlap from one physics step to the next. Given the pairs found
// overlapping now, it tells which entered, stayed and exited, in pair order (the colliders'
// creation orders), so that the same run delivers the same calls in the same order.
#pragma once
#include <cstdint>
#include <vector>

namespace rt {
class Collider;
}

namespace rt::detail {

struct TriggerPair {
    std::uint64_t first = 0, second = 0;  // creation orders, first < second
    Collider* a = nullptr;                // the collider created first
    Collider* b = nullptr;
    bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool sameAs(const TriggerPair& o) const { return first == o.first && second == o.second; }
};

enum class TriggerCall { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerCall call;
    TriggerPair pair;
};

class TriggerTracker {
public:
    // `found`: the pairs overlapping now, in any order, repeats allowed (it is reused as
    // scratch). `events` gets one call per pair that entered, stayed or exited, in pair order.
    void update(std::vector<TriggerPair>& found, std::vector<TriggerEvent>& events);
    bool overlapping(const TriggerPair& p) const;
    // Ends every pair of `c` at once (it left the world) and appends them to `ended`.
    void forget(const Collider* c, std::vector<TriggerPair>& ended);
    const std::vector<TriggerPair>& pairs() const { return pairs_; }

private:
    std::vector<TriggerPair> pairs_;  // overlapping now, sorted
};

}  // namespace rt::detail
