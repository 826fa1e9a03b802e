/*
 * Replaces the running scene by one of three routes: at once with loadNow, at the next
 * processRequests with load, or over several calls with loadAsync. All three go through build and
 * then activate. Building comes first, so a scene that cannot be built leaves the current one in
 * place. Names are looked up in the list filled by readList, which therefore has to run before any
 * load can succeed.
 */
#include "runtime/assets/scenes.hpp"

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/load_context.hpp"

namespace rt {

// One load on its way. The handle is set by loadAsync alone and is null for the other routes, so
// code shared by all of them must not use it.
struct Scenes::Pending {
    std::string name;
    std::shared_ptr<SceneLoad> handle;
    int stage = 0;  // 0 read, 1 parse, 2 build, 3 ready
    std::string text;
    Json json;
    BuiltObjects built;
    bool ok = false;
};

// The engine keeps its scene list without knowing it; the list is made here, at first use.
Scenes& Engine::scenes() {
    if (!scenes_) scenes_ = std::make_unique<Scenes>(*this);
    return static_cast<Scenes&>(*scenes_);
}

Scenes::Scenes(Engine& engine) : engine_(engine) {}
// Defined here because destroying the owned Pending objects needs the complete type.
Scenes::~Scenes() = default;

// If the file cannot be read the earlier list stays; if its shape is wrong the list ends up empty.
bool Scenes::readList() {
    Json j;
    std::string err;
    if (!engine_.assets().readJson("scenes.json", j, err)) {
        engine_.log().error(err);
        return false;
    }
    list_.clear();
    // Accepts a record with a "scenes" list as well as a bare list.
    const Json* arr = j.is_object() && j.contains("scenes") ? &j["scenes"] : &j;
    if (!arr->is_array()) {
        engine_.log().error("scenes.json: field 'scenes': expected a list of {\"name\", \"file\"}");
        return false;
    }
    for (std::size_t i = 0; i < arr->size(); ++i) {
        const Json& s = (*arr)[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            engine_.log().error("scenes.json: field 'scenes[" + std::to_string(i) + "]': expected {\"name\", \"file\"}");
            // Skipped entries leave no gap: if entry 1 of three is bad, entry 2 gets build index
            // 1.
            continue;
        }
        list_.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    return true;
}

std::optional<int> Scenes::buildIndex(const std::string& name) const {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

// Gives -1 while the active name is not in the list, as before the first scene.
int Scenes::activeIndex() const { return buildIndex(active_).value_or(-1); }

bool Scenes::build(const std::string& name, Pending& p) {
    auto idx = buildIndex(name);
    if (!idx) {
        engine_.log().error("scene \"" + name + "\" is not in the scene list (scenes.json)");
        return false;
    }
    const SceneInfo& info = list_[static_cast<std::size_t>(*idx)];
    std::string err;
    if (!engine_.assets().readJson(info.file, p.json, err)) {
        engine_.log().error(err);
        return false;
    }
    LoadContext ctx;
    engine_.assets().prepare(ctx);
    ctx.file = info.file;
    // A scene file may be a bare list of objects or a record that holds them under "objects".
    const Json* objects = &p.json;
    if (p.json.is_object()) {
        if (!p.json.contains("objects")) {
            engine_.log().error(info.file + ": field 'objects': a scene lists its objects under \"objects\"");
            return false;
        }
        objects = &p.json["objects"];
    }
    p.built = buildObjects(engine_, *objects, ctx, false);
    // Errors in single objects are logged and the scene still counts as built, with whatever could
    // be made.
    for (const auto& e : ctx.errors) engine_.log().error(e);
    return true;
}

void Scenes::activate(Pending& p) {
    // The old scene goes before the new objects are adopted, so the two are never in the engine
    // together.
    engine_.unloadScene();
    active_ = p.name;
    auto roots = p.built.roots;
    engine_.adopt(roots, std::move(p.built.owned));
    engine_.log().info("scene \"" + p.name + "\" loaded");
    // A load begun in the scene just replaced belonged to it: left running, one key press
    // that asks for a restart twice (a shortcut and a button handler) would restart twice.
    for (const std::unique_ptr<Pending>& other : background_) {
        // Callers share the handle, so they see the load end as failed even though its Pending is
        // destroyed below.
        other->handle->failed = true;
        other->handle->isDone = true;
        engine_.log().info("the background load of scene \"" + other->name + "\" was dropped: scene \"" + p.name +
                           "\" replaced the scene that asked for it");
    }
    background_.clear();
}

bool Scenes::loadNow(const std::string& name) {
    Pending p;
    p.name = name;
    if (!build(name, p)) return false;
    activate(p);
    return true;
}

void Scenes::load(const std::string& name) {
    // Replaces a request not yet served, so of several calls before the next processRequests the
    // last one counts.
    request_ = std::make_unique<Pending>();
    request_->name = name;
}

void Scenes::load(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
        engine_.log().error("no scene with build index " + std::to_string(index));
        return;
    }
    load(list_[static_cast<std::size_t>(index)].name);
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& name) {
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->handle = std::make_shared<SceneLoad>();
    p->handle->scene = name;
    auto h = p->handle;
    background_.push_back(std::move(p));
    return h;
}

// A background load advances once per call: progress 0.3 after the list check, 0.6 after the
// second call, 0.9 after the third, which does the reading and building. The fourth call activates
// it at the earliest, or a later one if the handle holds activation back.
void Scenes::processRequests() {
    // Background loads do one stage a frame so that a loading bar can move.
    for (std::size_t i = 0; i < background_.size();) {
        Pending& p = *background_[i];
        if (p.stage < 3) {
            if (p.stage == 0) {
                p.ok = buildIndex(p.name).has_value();
                if (!p.ok) engine_.log().error("scene \"" + p.name + "\" is not in the scene list (scenes.json)");
                p.handle->progress = 0.3f;
            } else if (p.stage == 1) {
                p.handle->progress = 0.6f;
            } else {
                p.ok = p.ok && build(p.name, p);
                p.handle->progress = 0.9f;
            }
            ++p.stage;
            if (p.stage == 3 && !p.ok) {
                p.handle->failed = true;
                p.handle->isDone = true;
                // Destroys the object p refers to, so the handle is updated before. The index
                // stays, because the next load moves into this place.
                background_.erase(background_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
            continue;
        }
        if (p.handle->allowSceneActivation) {
            // Taken out of the list before activating, since activate marks whatever is still
            // listed as failed and clears the list. The loop then ends on the empty list.
            std::unique_ptr<Pending> done = std::move(background_[i]);
            background_.erase(background_.begin() + static_cast<std::ptrdiff_t>(i));
            activate(*done);
            done->handle->progress = 1.0f;
            done->handle->isDone = true;
            continue;
        }
        ++i;
    }
    if (request_) {
        // Served after the background loads, so it replaces even a scene activated just above.
        // Moving it out first means a load requested during activation becomes a new request for
        // the next call.
        std::unique_ptr<Pending> r = std::move(request_);
        if (build(r->name, *r)) activate(*r);
    }
}

}  // namespace rt
