/*
 * Builds game objects from JSON records, depth first, without putting them into the world. For
 * each record it settles the name, copies a template or creates a plain object, links the parent,
 * and then applies the record's own entries, ending with components and children. Errors collect
 * in the LoadContext and the faulty entry is passed over, so one mistake does not cost the whole
 * file. Work stored in ctx.deferred runs after the last record, when the objects it refers to
 * exist. Template identities are settled last, over all the objects built.
 */
#include "runtime/assets/object_loader.hpp"

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/core/copy.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/reflect/data.hpp"
#include "runtime/reflect/load_context.hpp"

namespace rt {

namespace {

// Deeper than any level or window needs, and far below what the recursive steps over a
// hierarchy (building, copying, activating, destroying) can take on the stack.
constexpr int kMaxNesting = 100;

// Working state of one buildObjects call. Ownership of the objects gathers in out.owned, while
// out.roots holds plain pointers to those built without a parent.
struct Builder {
    Engine& engine;
    LoadContext& ctx;
    bool asTemplates;
    BuiltObjects out;
    // Number of "children" lists currently being walked; 0 while a top-level record is applied.
    int depth = 0;

    std::int32_t idFor(const std::string& path) {
        // A template id depends just on file and path, so reloading the same file gives the same
        // ids; other objects take a new number from the engine.
        return asTemplates ? Assets::templateId(ctx.file, path) : engine.newInstanceId();
    }

    // Fills the given component when there is one to override, otherwise adds a new one of the
    // record's type. A record without a usable type adds nothing.
    void loadComponent(GameObject& obj, const Json& rec, Component* existing) {
        std::string type;
        if (rec.contains("type")) {
            if (!rec["type"].is_string()) {
                FieldScope scope(ctx, "type");
                ctx.error("expected a component class name, got " + data::kindName(rec["type"]));
                return;
            }
            type = rec["type"].get<std::string>();
        }
        // Names the component for errors raised while its fields are read, so the exits below
        // clear it again.
        ctx.component = type;
        Component* c = existing;
        if (!c) {
            const ClassInfo* info = Registry::global().find(type);
            // A class that is registered but has no create function cannot be added from data and
            // is reported like an unknown one.
            if (!info || !info->create) {
                ctx.component.clear();
                ctx.error(type.empty() ? std::string("a component without \"type\"")
                                       : "unknown component type \"" + type + "\"");
                return;
            }
            c = obj.addComponent(*info);  // the object is not running yet: nothing is called
        }
        if (rec.contains("enabled")) {
            bool e = c->enabled();
            FieldScope scope(ctx, "enabled");
            data::read(rec["enabled"], e, ctx);
            c->setEnabledSilently(e);
        }
        data::loadFields(c->classInfo(), static_cast<void*>(c), rec, ctx, "a component");
        ctx.component.clear();
    }

    // Applies just the entries that are present, since the object may be a template copy whose
    // other values must stay. For the same reason most values are read into a variable that starts
    // with the object's current one.
    void applyRecord(GameObject& obj, const Json& rec, const std::string& path) {
        // "name" and "template" are listed because build has already used them; "comment" is
        // accepted and otherwise ignored.
        static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "components", "children", "template", "comment"};
        for (auto it = rec.begin(); it != rec.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) ctx.error("unknown object entry \"" + it.key() + "\"");
        }
        if (rec.contains("tag")) {
            std::string tag;
            FieldScope scope(ctx, "tag");
            data::read(rec["tag"], tag, ctx);
            // A tag that could not be read stays empty and leaves the object's tag as it is,
            // without a second error here.
            if (!tag.empty() && !engine.assets().settings().hasTag(tag)) ctx.error("unknown tag \"" + tag + "\"");
            else if (!tag.empty()) obj.setTag(tag);
        }
        if (rec.contains("layer")) {
            FieldScope scope(ctx, "layer");
            const Json& l = rec["layer"];
            if (l.is_string()) {
                if (auto i = engine.assets().settings().layer(l.get<std::string>())) obj.setLayer(*i);
                else ctx.error("unknown layer \"" + l.get<std::string>() + "\"");
            } else {
                int i = obj.layer();
                data::read(l, i, ctx);
                // The same 0..31 range as the layer slots in the settings; a number outside it
                // leaves the layer unchanged.
                if (i < 0 || i > 31) ctx.error("layer must be 0..31");
                else obj.setLayer(i);
            }
        }
        if (rec.contains("active")) {
            bool a = obj.activeSelf();
            FieldScope scope(ctx, "active");
            data::read(rec["active"], a, ctx);
            obj.setActiveSelfSilently(a);
        }
        Transform& t = obj.transform();
        if (rec.contains("position")) {
            Vec3 p = t.localPosition();
            FieldScope scope(ctx, "position");
            data::read(rec["position"], p, ctx);
            if (limits::withinWorld(p)) t.setLocalPosition(p);
            else ctx.error(limits::worldRangeText());
        }
        if (rec.contains("rotation")) {
            Quat q = t.localRotation();
            FieldScope scope(ctx, "rotation");
            data::read(rec["rotation"], q, ctx);
            t.setLocalRotation(q);
        }
        if (rec.contains("scale")) {
            Vec3 s = t.localScale();
            FieldScope scope(ctx, "scale");
            const Json& sj = rec["scale"];
            // A single number scales all three axes alike: 2 gives (2, 2, 2).
            if (sj.is_number()) {
                float k = 1;
                data::read(sj, k, ctx);
                s = Vec3{k, k, k};
            } else {
                data::read(sj, s, ctx);
            }
            if (limits::withinWorld(s)) t.setLocalScale(s);
            else ctx.error(limits::worldRangeText());
        }
        if (rec.contains("components")) {
            const Json& list = rec["components"];
            if (!list.is_array()) {
                ctx.error("\"components\" must be a list");
            } else {
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const Json& c = list[i];
                    if (!c.is_object()) {
                        ctx.error("component " + std::to_string(i) + " must be a record");
                        continue;
                    }
                    // On a template copy, a component of a type the copy already has is
                    // overridden rather than added.
                    Component* existing = nullptr;
                    if (rec.contains("template") && c.contains("type") && c["type"].is_string()) {
                        auto same = obj.componentsOfType(c["type"].get<std::string>());
                        // The first match is taken. On a plain object this lookup is skipped, so
                        // two records of one type add two components there.
                        if (!same.empty()) existing = same.front();
                    }
                    loadComponent(obj, c, existing);
                }
            }
        }
        if (rec.contains("children")) {
            const Json& kids = rec["children"];
            if (!kids.is_array()) {
                // The root's own list is walked at depth 0, so an object 100 levels below the root
                // is still built and its children are not.
                ctx.error("\"children\" must be a list");
            } else if (depth >= kMaxNesting) {
                // Each level costs stack in building, copying and destroying the hierarchy.
                FieldScope scope(ctx, "children");
                ctx.error("objects nest more than " + std::to_string(kMaxNesting) +
                          " levels deep; the children are left out");
            } else {
                ++depth;
                // Children are always built as new objects. On a template copy they join the
                // children it brought along, even when the names are equal.
                for (const Json& k : kids) build(k, &obj, path);
                --depth;
            }
        }
    }

    // Returns the finished object, or null when the record is not an object and nothing was built.
    // ctx.objectPath follows the object being built and is put back at the end, so the parent's
    // later errors name the parent again.
    GameObject* build(const Json& rec, GameObject* parent, const std::string& parentPath) {
        std::string saved = ctx.objectPath;
        if (!rec.is_object()) {
            ctx.error("an object must be a record, got " + data::kindName(rec));
            return nullptr;
        }
        auto pathOf = [&](const std::string& n) { return parentPath.empty() ? n : parentPath + "/" + n; };
        // A template copy without a name of its own keeps the template's.
        std::string name;
        if (rec.contains("name")) {
            FieldScope scope(ctx, "name");
            // A provisional path, so that an error in the name itself can still be placed under
            // the parent.
            ctx.objectPath = pathOf("GameObject");
            data::read(rec["name"], name, ctx);
        }
        ctx.objectPath = pathOf(name.empty() ? "GameObject" : name);
        GameObject* obj = nullptr;
        if (rec.contains("template")) {
            std::string tpath;
            if (!rec["template"].is_string()) {
                ctx.error("\"template\" must be an asset path");
            } else if (GameObject* t = engine.assets().loadTemplate(rec["template"].get<std::string>(), &ctx)) {
                CopyMap map;
                std::vector<std::unique_ptr<GameObject>> owned;
                obj = copyHierarchy(engine, *t, map, owned);
                // The copies move into the common list; otherwise they would be destroyed with the
                // local vector while obj still pointed at one.
                for (auto& o : owned) out.owned.push_back(std::move(o));
            } else {
                ctx.error("missing template \"" + rec["template"].get<std::string>() + "\"");
            }
        }
        // The record's name comes first, then the template's, then "GameObject".
        if (name.empty()) name = obj ? obj->name() : "GameObject";
        const std::string path = pathOf(name);
        ctx.objectPath = path;
        if (!obj) {
            auto fresh = std::make_unique<GameObject>(&engine, name, idFor(path));
            obj = fresh.get();
            out.owned.push_back(std::move(fresh));
        }
        obj->setName(name);
        if (asTemplates) obj->markTemplate();
        // A child hangs below its parent's transform and is not listed as a root, so out.roots
        // names the tops of the hierarchies alone.
        if (parent) obj->transform().setParent(&parent->transform(), false);
        else out.roots.push_back(obj);
        ctx.objectsByPath.emplace(path, obj);
        applyRecord(*obj, rec, path);
        ctx.objectPath = saved;
        return obj;
    }
};

}  // namespace

BuiltObjects buildObjects(Engine& engine, const Json& records, LoadContext& ctx, bool asTemplates) {
    // Objects read here may name templates; a context made without the cache still reads them.
    if (!ctx.loadTemplate) engine.assets().prepare(ctx);
    Builder b{engine, ctx, asTemplates, {}};
    // Every reader checks the kind of value it is given; should one still meet a value the JSON
    // library refuses, that record is a data error like any other, and the file goes on.
    auto buildOne = [&](const Json& r) {
        const std::string savedPath = ctx.objectPath;
        const std::size_t savedDepth = ctx.fieldPath.size();
        try {
            b.build(r, nullptr, "");
        } catch (const Json::exception& e) {
            ctx.error(std::string("unreadable value (") + e.what() + ")");
        }
        // An exception leaves build before it can restore these, so they are reset by hand;
        // otherwise the next record would start with the failed one's path, component and depth.
        // Objects made before the exception stay in the result.
        ctx.objectPath = savedPath;
        ctx.component.clear();
        ctx.fieldPath.resize(savedDepth);
        b.depth = 0;
    };
    if (records.is_array()) {
        for (const Json& r : records) buildOne(r);
    } else {
        buildOne(records);
    }
    // References are resolved once every object of the file exists.
    auto deferred = std::move(ctx.deferred);
    ctx.deferred.clear();
    for (auto& d : deferred) d();
    if (asTemplates)
        for (auto& o : b.out.owned) {
            // Done again for the whole list, because objects copied from a nested template never
            // went through idFor and need an identity from this file and their place in it.
            o->markTemplate();
            o->setInstanceId(Assets::templateId(ctx.file, o->path()));
        }
    // The move is required: a member of a local is not moved implicitly, and the owned pointers
    // cannot be copied.
    return std::move(b.out);
}

}  // namespace rt
