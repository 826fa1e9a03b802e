// Builds scene objects from their data records (see docs/data-format.md). The objects are not
// in the world yet and nothing of them has run; references between them are resolved once all
// of them exist.
#pragma once
#include <memory>
#include <vector>

#include "runtime/reflect/json_fwd.hpp"

namespace rt {

class Engine;
class GameObject;
struct LoadContext;

struct BuiltObjects {
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<GameObject>> owned;
};

// `records` is one object record or a list of them. Templates get identities derived from
// ctx.file and their path inside it; other objects get fresh ones.
BuiltObjects buildObjects(Engine& engine, const Json& records, LoadContext& ctx, bool asTemplates);

}  // namespace rt
