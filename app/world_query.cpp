/*
 * Finds objects by name, path, tag or type and reads or writes their fields as JSON text. Lookups
 * go through the engine's object list in its order and pass over objects that are no longer alive.
 * Reading builds the full set of fields first and then picks the ones asked for; writing parses
 * the text, loads it through a LoadContext that gathers errors, and returns the first of them.
 * Transform is handled by hand in both directions, and other components go through their class
 * information.
 */
#include "app/world_query.hpp"

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/reflect/data.hpp"
#include "runtime/reflect/load_context.hpp"

namespace app {

rt::GameObject* findObject(rt::Engine& engine, const std::string& nameOrPath) {
    // A slash anywhere makes the whole text a path, which must match in full: "Root/Child" does
    // not find "Top/Root/Child".
    bool isPath = nameOrPath.find('/') != std::string::npos;
    rt::GameObject* inactive = nullptr;
    for (const auto& o : engine.objects()) {
        if (!o->isAlive()) continue;
        bool match = isPath ? o->path() == nameOrPath : o->name() == nameOrPath;
        if (!match) continue;
        if (o->activeInHierarchy()) return o.get();
        // Keeps the first inactive match and goes on, since an active object later in the list
        // takes precedence.
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

std::vector<rt::GameObject*> findByTagOrType(rt::Engine& engine, const std::string& tagOrType) {
    std::vector<rt::GameObject*> out;
    for (const auto& o : engine.objects()) {
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        // One test covers tag and type, so an object that matches both is listed once.
        if (o->tag() == tagOrType || !o->componentsOfType(tagOrType).empty()) out.push_back(o.get());
    }
    return out;
}

static nlohmann::json transformFields(rt::GameObject& obj) {
    nlohmann::json j;
    rt::Transform& t = obj.transform();
    rt::data::write(j["position"], t.position());
    rt::data::write(j["localPosition"], t.localPosition());
    rt::data::write(j["rotation"], t.rotation());
    rt::data::write(j["localScale"], t.localScale());
    j["active"] = obj.activeInHierarchy();
    j["activeSelf"] = obj.activeSelf();
    return j;
}

// On failure the result is empty and error holds the reason. Success does not clear error, so the
// caller must pass it in empty.
std::string dumpComponent(rt::GameObject& obj, const std::string& type, const std::vector<std::string>& fields,
                          std::string& error) {
    // This json type sorts its keys, so fields come out in alphabetical order, whatever order they
    // were declared or asked for in.
    nlohmann::json all;
    if (type == "Transform" || type == "GameObject") {
        all = transformFields(obj);
        if (type == "GameObject") {
            all = nlohmann::json::object();
            all["name"] = obj.name();
            all["tag"] = obj.tag();
            all["layer"] = obj.layer();
            all["active"] = obj.activeInHierarchy();
            all["activeSelf"] = obj.activeSelf();
            all["instanceId"] = obj.instanceId();
            nlohmann::json comps = nlohmann::json::array();
            for (rt::Component* c : obj.components()) comps.push_back(c->typeName());
            all["components"] = comps;
        }
    } else {
        auto comps = obj.componentsOfType(type);
        if (comps.empty()) {
            error = "object \"" + obj.path() + "\" has no component " + type;
            return {};
        }
        rt::Component* c = comps.front();
        c->classInfo().dump(static_cast<const void*>(c), all);
        // Set after the dump, so the component's own state wins over a class field named enabled;
        // setField gives the name the same meaning.
        all["enabled"] = c->enabled();
    }
    if (fields.empty()) return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::json picked = nlohmann::json::object();
    for (const auto& f : fields) {
        // One unknown name fails the whole request; the fields already picked are not returned.
        if (!all.contains(f)) {
            error = type + " has no field \"" + f + "\"";
            return {};
        }
        picked[f] = all[f];
    }
    return picked.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string setField(rt::GameObject& obj, const std::string& type, const std::string& field,
                     const std::string& valueText, const std::string& where) {
    nlohmann::json value;
    // Text that parses keeps its JSON type: 3 is a number, "3" in quotes a string, and hello,
    // which does not parse, a string as well. A number such as 1e999 raises a different exception
    // and is refused, not taken as text.
    try {
        value = nlohmann::json::parse(valueText);
    } catch (const nlohmann::json::parse_error&) {
        value = valueText;  // bare text is a string
    } catch (const nlohmann::json::exception&) {
        return where + ": " + type + "." + field + ": the value " + valueText + " is beyond the range of a number";
    }
    rt::LoadContext ctx;
    obj.engine().assets().prepare(ctx);
    ctx.file = where;
    ctx.objectPath = obj.path();
    ctx.component = type;
    rt::Engine& engine = obj.engine();
    // Object names in a value are resolved by findObject, so they follow the same rules as the
    // paths in script commands.
    ctx.lookup = [&engine](const std::string& p) { return findObject(engine, p); };
    rt::FieldScope scope(ctx, field);
    if (type == "Transform") {
        rt::Transform& t = obj.transform();
        if (field == "position" || field == "localPosition" || field == "localScale") {
            // Starts from the present value, so any part the read does not write stays as it is.
            rt::Vec3 v = field == "position" ? t.position() : field == "localPosition" ? t.localPosition() : t.localScale();
            rt::data::read(value, v, ctx);
            // Runs before the setters, so a position or scale outside the world's limits is
            // refused and the object does not change.
            if (ctx.errors.empty() && !rt::limits::withinWorld(v)) ctx.error(rt::limits::worldRangeText());
            if (!ctx.errors.empty()) return ctx.errors.front();
            if (field == "position") t.setPosition(v);
            else if (field == "localPosition") t.setLocalPosition(v);
            else t.setLocalScale(v);
        } else if (field == "rotation") {
            rt::Quat q = t.rotation();
            rt::data::read(value, q, ctx);
            if (!ctx.errors.empty()) return ctx.errors.front();
            t.setRotation(q);
        } else if (field == "active") {
            // Reads and sets the object's own flag, which dumpComponent shows as activeSelf; the
            // active shown there is activeInHierarchy.
            bool a = obj.activeSelf();
            rt::data::read(value, a, ctx);
            if (!ctx.errors.empty()) return ctx.errors.front();
            obj.setActive(a);
        } else {
            return "Transform has no field \"" + field + "\" that can be set";
        }
        return {};
    }
    auto comps = obj.componentsOfType(type);
    if (comps.empty()) return "object \"" + obj.path() + "\" has no component " + type;
    rt::Component* c = comps.front();
    if (field == "enabled") {
        bool e = c->enabled();
        rt::data::read(value, e, ctx);
        if (!ctx.errors.empty()) return ctx.errors.front();
        c->setEnabled(e);
        return {};
    }
    const rt::FieldInfo* f = c->classInfo().field(field);
    if (!f) return type + " has no field \"" + field + "\"";
    // A failed read leaves the field as it was.
    f->load(f->address(static_cast<void*>(c)), value, ctx);
    // Loading can leave steps to be done later. They run before the errors are looked at, so that
    // a failure in one of them is returned too.
    for (auto& d : ctx.deferred) d();
    if (!ctx.errors.empty()) return ctx.errors.front();
    return {};
}

}  // namespace app
