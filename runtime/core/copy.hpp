// Copying an object hierarchy: every object and component is duplicated, listed fields are
// copied, and references into the copied hierarchy are pointed at the copies.
#pragma once
#include <memory>
#include <vector>

#include "runtime/core/class_info.hpp"

namespace rt {

class Engine;
class GameObject;

// The copies are not in the world yet (the root comes first in `owned`); nothing has run.
GameObject* copyHierarchy(Engine& engine, const GameObject& original, CopyMap& map,
                          std::vector<std::unique_ptr<GameObject>>& owned);

}  // namespace rt
