// The broad phase of the game's queries and trigger contacts: the boxes of every collider's
// fixtures, one tree per layer, so that a query on a few layers (the level's) never walks the
// boxes of the many others (the moving bodies'). Box2D's own broad phase holds only what its
// simulation needs (see BodySync), so every query goes through these trees.
#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>
#include <type_traits>

#include "runtime/physics/raycast_hit.hpp"

namespace rt::detail {

class LayerTrees {
public:
    static constexpr int kLayers = 32;

    LayerTrees();

    // A new entry holding `userData` with the box `box` on `layer` (taken modulo 32); returns
    // its id in that layer's tree.
    int32 add(int layer, const b2AABB& box, void* userData);
    void remove(int layer, int32 id);
    // The entry now has the box `box`, having moved by `displacement`: cheap while it stays
    // inside the entry's margin, which Box2D stretches the way it moves.
    void move(int layer, int32 id, const b2AABB& box, b2Vec2 displacement);

    // Layers with at least one entry.
    LayerMask occupied() const { return occupied_; }
    const b2DynamicTree& tree(int layer) const { return trees_[index(layer)]; }
    // Renewed at every change of what the trees of `mask` hold or where (see RayCandidates):
    // a change on one layer leaves what was gathered on the others good.
    std::uint64_t epoch(LayerMask mask) const {
        std::uint64_t e = 0;
        for (int layer = 0; mask != 0; ++layer, mask >>= 1)
            if ((mask & 1u) != 0 && epochs_[static_cast<std::size_t>(layer)] > e) e = epochs_[static_cast<std::size_t>(layer)];
        return e;
    }
    // A box holding every entry (it may be larger after entries moved or left); false when the
    // trees are empty.
    bool extent(b2AABB& out) const;

    // Calls onEntry(userData, fatBox) for every entry on a layer of `mask` whose box meets
    // `box`, layer by layer; onEntry returns false to stop.
    template <class F>
    void query(LayerMask mask, const b2AABB& box, F&& onEntry) const;
    // Box2D's ray walk over the layers of `mask`: onEntry(input, userData, fatBox) returns what
    // a Box2D ray callback returns (-1 skip, 0 stop, a fraction to clip the ray, or the current
    // maximum to go on); a clip carries over to the next layer.
    template <class F>
    void rayCast(LayerMask mask, b2RayCastInput input, F&& onEntry) const;

private:
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer & (kLayers - 1)); }
    void grow(const b2AABB& box);

    std::array<b2DynamicTree, kLayers> trees_;
    std::array<int, kLayers> counts_{};
    LayerMask occupied_ = 0;
    std::array<std::uint64_t, kLayers> epochs_{};
    b2AABB extent_{};
    int entries_ = 0;
};

template <class F>
void LayerTrees::query(LayerMask mask, const b2AABB& box, F&& onEntry) const {
    mask &= occupied_;
    for (int layer = 0; mask != 0; ++layer, mask >>= 1) {
        if ((mask & 1u) == 0) continue;
        const b2DynamicTree& t = trees_[static_cast<std::size_t>(layer)];
        bool goOn = true;
        struct Walk {
            const b2DynamicTree* tree;
            std::remove_reference_t<F>* f;
            bool* goOn;
            bool QueryCallback(int32 id) { return *goOn = (*f)(tree->GetUserData(id), tree->GetFatAABB(id)); }
        } walk{&t, &onEntry, &goOn};
        t.Query(&walk, box);
        if (!goOn) return;
    }
}

template <class F>
void LayerTrees::rayCast(LayerMask mask, b2RayCastInput input, F&& onEntry) const {
    mask &= occupied_;
    float clip = input.maxFraction;
    for (int layer = 0; mask != 0; ++layer, mask >>= 1) {
        if ((mask & 1u) == 0) continue;
        if (!(clip > 0)) return;
        const b2DynamicTree& t = trees_[static_cast<std::size_t>(layer)];
        struct Walk {
            const b2DynamicTree* tree;
            std::remove_reference_t<F>* f;
            float* clip;
            float RayCastCallback(const b2RayCastInput& in, int32 id) {
                float r = (*f)(in, tree->GetUserData(id), tree->GetFatAABB(id));
                if (r >= 0 && r < *clip) *clip = r;
                return r;
            }
        } walk{&t, &onEntry, &clip};
        input.maxFraction = clip;
        t.RayCast(&walk, input);
    }
}

}  // namespace rt::detail
