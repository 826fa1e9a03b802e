// What the runtime knows about each component class: its name, its fields (which drive loading
// from data, copying templates and state dumps) and its operations callable by name (which
// serve scheduled calls, messages, button bindings, animation events and scripts). The object
// model reads it; the descriptions are written with reflect/component_class.hpp, and records are
// read into fields by data::loadFields (reflect/data.hpp).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rt {

using Json = nlohmann::json;

class Component;
class GameObject;
struct LoadContext;

// Where each object and component of a copied hierarchy went.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* map(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

struct FieldInfo {
    std::string name;
    // Address of the field inside an object of the described class.
    std::function<void*(void*)> address;
    void (*load)(void* field, const Json& j, LoadContext& ctx) = nullptr;
    void (*dump)(const void* field, Json& j) = nullptr;
    void (*copy)(void* dst, const void* src, const CopyMap& map) = nullptr;
};

struct OpResult {
    bool ok = true;
    std::string error;   // why the call could not be made (argument count or format)
    std::string value;   // the result as JSON text, empty for none
};

struct OpInfo {
    std::string name;
    int arity = 0;
    std::function<OpResult(Component&, const std::vector<std::string>& args)> call;
};

// Fields of a plain value type or of a component class.
struct FieldList {
    std::vector<FieldInfo> fields;
    // A component's record also holds "type" and "enabled", read by the object loader; in a
    // plain record they are ordinary field names.
    bool recordHasObjectKeys = false;
    const FieldInfo* field(std::string_view name) const;
    void dump(const void* object, Json& out) const;
    void copy(void* dst, const void* src, const CopyMap& map) const;
};

struct ClassInfo : FieldList {
    ClassInfo() { recordHasObjectKeys = true; }
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<OpInfo> ops;
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component*) = nullptr;
    // A behaviour class of the program (registered with RT_REGISTER_COMPONENT), as against the
    // runtime's own parts (bodies, colliders, renderers, animators, sounds): what a level
    // switches off when it keeps an object dormant.
    bool script = false;

    const OpInfo* op(std::string_view opName) const;
};

// Every component class and interface the program knows, by name and by C++ type.
class Registry {
public:
    static Registry& global();
    void add(std::unique_ptr<ClassInfo> info);
    void addInterface(std::string name, bool (*isInstance)(const Component*));
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    // Whether c is of the named class, base class or interface.
    bool isA(const Component& c, std::string_view typeName) const;
    bool knowsType(std::string_view typeName) const;
    std::vector<std::string> classNames() const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
    std::unordered_map<std::string, bool (*)(const Component*)> interfaces_;
};

}  // namespace rt
