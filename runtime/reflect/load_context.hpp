// What a loader knows while it reads one data file: where it is (file, object path, component,
// field) for error messages, and the references it must resolve once every object exists.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/reflect/json_fwd.hpp"

namespace rt {

class Engine;
class GameObject;
class Component;

struct LoadContext {
    Engine* engine = nullptr;
    std::string file;            // asset path of the file being read
    std::string objectPath;      // "Root/Child" of the object being read
    std::string component;       // type of the component being read
    std::vector<std::string> fieldPath;  // "speed", "points[2]", ...
    std::vector<std::string> errors;

    // Objects of this file by their path inside it, for references.
    std::unordered_map<std::string, GameObject*> objectsByPath;
    // Where references that are not in this file are looked up (e.g. the running world).
    std::function<GameObject*(const std::string&)> lookup;
    // Loads the template an object reference names ({"asset": path}); none: templates cannot be
    // named here. The asset cache sets it (Assets::prepare).
    std::function<GameObject*(const std::string& assetPath, LoadContext& ctx)> loadTemplate;
    // Reference fix-ups run after every object of the file exists.
    std::vector<std::function<void()>> deferred;

    // Records an error with the current location; loading goes on.
    void error(const std::string& message);
    // "file: object 'A/B', component C, field 'f': "
    std::string where() const;
    GameObject* findObject(const std::string& path) const;
};

// Pushes a field name for the duration of a scope.
struct FieldScope {
    LoadContext& ctx;
    FieldScope(LoadContext& c, std::string name) : ctx(c) { ctx.fieldPath.push_back(std::move(name)); }
    ~FieldScope() { ctx.fieldPath.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;
};

}  // namespace rt
