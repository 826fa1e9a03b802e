/*
 * Works on objects through descriptions of their fields, and keeps the descriptions of component
 * classes. A FieldList dumps or copies an object by asking each field for its address inside that
 * object and passing it to the field's own function. The Registry owns each description under its
 * class name and also finds it by C++ type; interfaces are kept apart as bare test functions.
 */
#include "runtime/core/class_info.hpp"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>


namespace rt {

const FieldInfo* FieldList::field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

void FieldList::dump(const void* object, Json& out) const {
    out = Json::object();
    // The const_cast is there because address() takes a mutable pointer; the field's dump function
    // receives it as const again.
    for (const auto& f : fields) f.dump(f.address(const_cast<void*>(object)), out[f.name]);
}

void FieldList::copy(void* dst, const void* src, const CopyMap& map) const {
    for (const auto& f : fields) f.copy(f.address(dst), f.address(const_cast<void*>(src)), map);
}

const OpInfo* ClassInfo::op(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

Registry& Registry::global() {
    // Built at the first call, so registrations that run during static initialization find it
    // ready whatever their order.
    static Registry r;
    return r;
}

void Registry::add(std::unique_ptr<ClassInfo> info) {
    // The first class of a name keeps it: replacing it would free the description its type and
    // its live components still point at. Registration runs before any log exists.
    auto it = byName_.find(info->name);
    if (it != byName_.end()) {
        if (it->second->type != info->type)
            std::fprintf(stderr, "[error] component class name \"%s\" is registered twice; the second class is ignored\n",
                         info->name.c_str());
        return;
    }
    // A plain pointer to the description that byName_ owns. It stays valid because entries are
    // neither removed nor replaced, and rehashing moves the owning pointer, not the description.
    byType_[info->type] = info.get();
    std::string name = info->name;
    byName_[name] = std::move(info);
}

void Registry::addInterface(std::string name, bool (*isInstance)(const Component*)) {
    interfaces_[std::move(name)] = isInstance;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

bool Registry::isA(const Component& c, std::string_view typeName) const {
    // A class name takes precedence: if an interface has the same name, its test is not consulted.
    if (const ClassInfo* ci = find(typeName)) return ci->isInstance(&c);
    auto it = interfaces_.find(std::string(typeName));
    return it != interfaces_.end() && it->second(&c);
}

bool Registry::knowsType(std::string_view typeName) const {
    return find(typeName) != nullptr || interfaces_.count(std::string(typeName)) > 0;
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    // The map has no defined order; sorting makes the list the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
