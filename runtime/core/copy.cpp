/*
 * Duplicates an object tree in two passes. The first walks the source depth first, builds each
 * object with its transform values and bare components, and enters every source and copy pair in
 * the map. The second copies component fields with the whole map at hand. The new objects stay in
 * `owned`, parents before children, for the caller to put into a world.
 */
#include "runtime/core/copy.hpp"

#include "runtime/core/engine.hpp"

namespace rt {

namespace {

GameObject* copyTree(Engine& engine, const GameObject& src, CopyMap& map,
                     std::vector<std::unique_ptr<GameObject>>& owned, GameObject* parent) {
    auto dst = std::make_unique<GameObject>(&engine, src.name(), engine.newInstanceId());
    // The raw pointer stays good after the move and while `owned` grows, because the vector shifts
    // pointers and not the objects.
    GameObject* d = dst.get();
    owned.push_back(std::move(dst));
    d->setTag(src.tag());
    d->setLayer(src.layer());
    d->setActiveSelfSilently(src.activeSelf());
    d->hideInListing = src.hideInListing;
    d->transform().setLocalPosition(src.transform().localPosition());
    d->transform().setLocalRotation(src.transform().localRotation());
    d->transform().setLocalScale(src.transform().localScale());
    map.objects[&src] = d;
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        Component* sc = src.componentAt(i);
        // A component skipped here gets no map entry, so the field pass in copyHierarchy passes it
        // over too.
        if (!sc->isAlive() || !sc->classInfo().create) continue;
        auto dc = sc->classInfo().create();
        dc->bind(*d, sc->classInfo());
        dc->setEnabledSilently(sc->enabled());
        map.components[sc] = dc.get();
        d->adoptComponent(std::move(dc));  // not active yet: nothing runs
    }
    if (parent) d->transform().setParent(&parent->transform(), false);
    for (Transform* ch : src.transform().children()) {
        if (!ch->gameObject().isAlive()) continue;
        copyTree(engine, ch->gameObject(), map, owned, d);
    }
    return d;
}

}  // namespace

GameObject* copyHierarchy(Engine& engine, const GameObject& original, CopyMap& map,
                          std::vector<std::unique_ptr<GameObject>>& owned) {
    GameObject* root = copyTree(engine, original, map, owned, nullptr);
    // Fields are copied once every copy exists, so that references can point at the copies.
    for (auto& [src, dst] : map.components)
        src->classInfo().copy(static_cast<void*>(dst), static_cast<const void*>(src), map);
    return root;
}

}  // namespace rt
