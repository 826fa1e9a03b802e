/*
 * Merges two sorted lists of pairs, the one kept from the previous update and the one just found.
 * A pair present only in the kept list exits, one present only in the new list enters, and one in
 * both stays. The new list then replaces the kept one, which has to stay sorted for the next merge
 * and for the binary search in overlapping.
 */
#include "runtime/physics/trigger_tracker.hpp"

#include <algorithm>

namespace rt::detail {

void TriggerTracker::update(std::vector<TriggerPair>& found, std::vector<TriggerEvent>& events) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.sameAs(y); }),
                found.end());
    events.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found.size()) {
        if (j == found.size() || (i < pairs_.size() && pairs_[i] < found[j])) {
            events.push_back({TriggerCall::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || found[j] < pairs_[i]) {
            events.push_back({TriggerCall::Enter, found[j++]});
        } else {
            events.push_back({TriggerCall::Stay, found[j++]});
            ++i;
        }
    }
    pairs_.swap(found);
}

bool TriggerTracker::overlapping(const TriggerPair& p) const { return std::binary_search(pairs_.begin(), pairs_.end(), p); }

void TriggerTracker::forget(const Collider* c, std::vector<TriggerPair>& ended) {
    auto of = [c](const TriggerPair& p) { return p.a == c || p.b == c; };
    for (const TriggerPair& p : pairs_)
        if (of(p)) ended.push_back(p);
    // The removal preserves the order of the remaining pairs, so the list needs no new sort.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), of), pairs_.end());
}

}  // namespace rt::detail
