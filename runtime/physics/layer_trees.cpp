#include "runtime/physics/layer_trees.hpp"

#include <atomic>

namespace rt::detail {

namespace {
std::uint64_t nextEpoch() {
    // One count for all worlds of the process, so that candidates gathered in one world never
    // pass for current in another.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

LayerTrees::LayerTrees() {
    // Marks unique to this world, so that candidates gathered in another never pass for current.
    epochs_.fill(nextEpoch());
}

int32 LayerTrees::add(int layer, const b2AABB& box, void* userData) {
    const std::size_t i = index(layer);
    epochs_[i] = nextEpoch();
    ++counts_[i];
    occupied_ |= 1u << i;
    grow(box);
    ++entries_;
    return trees_[i].CreateProxy(box, userData);
}

void LayerTrees::remove(int layer, int32 id) {
    const std::size_t i = index(layer);
    epochs_[i] = nextEpoch();
    trees_[i].DestroyProxy(id);
    if (--counts_[i] == 0) occupied_ &= ~(1u << i);
    --entries_;
}

void LayerTrees::move(int layer, int32 id, const b2AABB& box, b2Vec2 displacement) {
    grow(box);
    // Box2D keeps the entry where it is while the box stays inside its margin: then nothing
    // that a gathered candidate list relies on has changed.
    if (trees_[index(layer)].MoveProxy(id, box, displacement)) epochs_[index(layer)] = nextEpoch();
}

void LayerTrees::grow(const b2AABB& box) {
    if (entries_ == 0) extent_ = box;
    else extent_.Combine(box);
}

bool LayerTrees::extent(b2AABB& out) const {
    if (entries_ == 0) return false;
    out = extent_;
    return true;
}

}  // namespace rt::detail
