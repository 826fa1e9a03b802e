// Looking into the running world by name: objects by name or path, components by type, and
// their fields as JSON text. Serves the script runner and the data checker.
#pragma once
#include <string>
#include <vector>

namespace rt {
class Engine;
class GameObject;
}  // namespace rt

namespace app {

// By path ("Root/Child") or name; active objects first, then inactive ones.
rt::GameObject* findObject(rt::Engine& engine, const std::string& nameOrPath);
// Active objects with that tag or with a component of that type (class or interface).
std::vector<rt::GameObject*> findByTagOrType(rt::Engine& engine, const std::string& tagOrType);
// JSON text of the named fields (all when none) of the first component of that type;
// "Transform" gives position, rotation (Euler degrees), local scale and active.
std::string dumpComponent(rt::GameObject& obj, const std::string& type, const std::vector<std::string>& fields,
                          std::string& error);
// Sets a field from JSON text (plain text is taken as a string); returns an error, empty on success.
std::string setField(rt::GameObject& obj, const std::string& type, const std::string& field,
                     const std::string& valueText, const std::string& where);

}  // namespace app
