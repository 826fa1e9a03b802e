/*
 * Checks an assets folder by loading what is in it through a silent engine without a window. The
 * scene list is read first, because it decides which JSON files are built as scenes and which are
 * loaded as templates. The files are then taken in sorted order, each going to its layer, to the
 * template loader or to the scene builder. Loaders and checks report to the engine's log, directly
 * or through lists of problems copied into it. The log is drained once at the end, so the printed
 * report and the returned error count come from the same entries.
 */
#include "app/check_data.hpp"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/check_sounds.hpp"
#include "app/check_water.hpp"
#include "app/engine_setup.hpp"
#include "level_play/level_data_check.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/load_context.hpp"

namespace fs = std::filesystem;

namespace app {

namespace {

// Every object of the hierarchies under `roots`, parents first. Iterative: data decides how
// deep a hierarchy is.
std::vector<const rt::GameObject*> hierarchyOf(const std::vector<rt::GameObject*>& roots) {
    std::vector<const rt::GameObject*> all;
    // The stack gives back its last entry first, so roots and children go on in reverse to come
    // out in their own order. With roots A and B, and C and D under A, the result is A, C, D, B.
    std::vector<const rt::GameObject*> open(roots.rbegin(), roots.rend());
    while (!open.empty()) {
        const rt::GameObject* o = open.back();
        open.pop_back();
        all.push_back(o);
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) open.push_back(&(*it)->gameObject());
    }
    return all;
}

// What each component would report of its own fields once it runs.
void checkComponents(const std::string& file, const std::vector<const rt::GameObject*>& objects, rt::Log& log) {
    std::vector<std::string> problems;
    for (const rt::GameObject* o : objects)
        for (const rt::Component* c : o->components()) {
            // The list is shared by the whole loop. Without this, a component would be blamed for
            // the problems of those before it.
            problems.clear();
            c->checkFields(problems);
            for (const auto& p : problems)
                log.error(file + ": object '" + o->path() + "', component " + c->typeName() + ": " + p);
        }
}

}  // namespace

int checkData(const std::string& assetsDir, std::ostream& out) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = assetsDir, .echoLog = false});
    EngineSetup setup;
    setup.headless = true;
    setup.mute = true;
    installLayers(engine, setup);
    rt::Log& log = engine.log();
    int checked = 0;

    std::error_code ec;
    // With an error code, a missing or unreadable path gives false instead of an exception. The 1
    // returned counts as one error, so main also exits with failure.
    if (!fs::is_directory(assetsDir, ec)) {
        out << assetsDir << ": the assets folder does not exist\n";
        return 1;
    }
    std::vector<std::string> problems;
    // These problems wait in the list, joined by those of the levels, and are logged after the
    // walk over the files.
    level_data::checkSettings(engine.assets().settings(), problems);
    engine.scenes().readList();
    std::vector<std::string> sceneFiles;
    for (const auto& s : engine.scenes().list()) {
        // Kept in normalised form because the walk compares them with a path that went through the
        // same function; a raw name could miss its match and be loaded as a template.
        sceneFiles.push_back(rt::Assets::normalise(s.file));
        if (!engine.assets().exists(s.file))
            log.error("scenes.json: scene \"" + s.name + "\": " + s.file + ": cannot be read (missing file?)");
    }

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no set order; sorting gives the same report order for the same
    // files.
    std::sort(files.begin(), files.end());

    for (const auto& f : files) {
        // Forward slashes on every platform, which the comparisons with "resources/Levels/" and
        // the layer folders rely on.
        std::string rel = fs::relative(f, assetsDir).generic_string();
        std::string ext = f.extension().string();
        if (rel == "settings.json" || rel == "scenes.json") {
            ++checked;  // read when the engine started; errors are in the log
            continue;
        }
        std::string stem = rt::Assets::normalise(rel);
        if (ext == ".json") {
            ++checked;
            // Must come before the scene and template cases: sprite settings, materials and
            // animator data end in .json too, and would otherwise be loaded as object files.
            if (isLayerAsset(engine, rel)) {
                checkLayerAsset(engine, rel);
                continue;
            }
            if (std::find(sceneFiles.begin(), sceneFiles.end(), stem) == sceneFiles.end()) {
                // The template's own loading reports a file that does not parse.
                nlohmann::json tj;
                std::string terr;
                if (engine.assets().readJson(rel, tj, terr)) checkNumberedEffects(rel, tj, log);
                if (rt::GameObject* root = engine.assets().loadTemplate(rel)) {
                    const auto objects = hierarchyOf({root});
                    checkComponents(rel, objects, log);
                    // A layout places its swimmers; a template of one stands in no water yet.
                    if (rel.rfind("resources/Levels/", 0) == 0) checkSwimmersInWater(rel, objects, log);
                }
                continue;
            }
            nlohmann::json j;
            std::string err;
            if (!engine.assets().readJson(rel, j, err)) {
                log.error(err);
                continue;
            }
            checkNumberedEffects(rel, j, log);
            // The build gathers its errors in this context, not in the log, so they are copied
            // over afterwards.
            rt::LoadContext ctx;
            engine.assets().prepare(ctx);
            ctx.file = rel;
            // A scene may also be a bare array of objects, which is passed to the builder as it
            // is; only an object needs the "objects" key.
            if (j.is_object() && !j.contains("objects")) {
                log.error(rel + ": field 'objects': a scene lists its objects under \"objects\"");
                continue;
            }
            rt::BuiltObjects built = rt::buildObjects(engine, j.is_object() ? j["objects"] : j, ctx, false);
            for (const auto& e : ctx.errors) log.error(e);
            const auto objects = hierarchyOf(built.roots);
            checkComponents(rel, objects, log);
            std::vector<std::string> sceneProblems;
            level_data::checkScene(objects, sceneProblems);
            for (const auto& p : sceneProblems) log.error(rel + ": " + p);
        } else if (isLayerAsset(engine, rel)) {
            ++checked;
            checkLayerAsset(engine, rel);
        }
    }
    level_data::checkLevels(engine, problems);
    for (const auto& p : problems) log.error(p);

    int errors = 0;
    // Warnings are printed but not counted: two warnings and one error print three lines and
    // return 1. Messages from setting up the engine are still in the log here and are printed too.
    for (const auto& e : log.drain()) {
        if (e.level == rt::LogLevel::Info) continue;
        out << rt::Log::levelName(e.level) << ": " << e.message << '\n';
        if (e.level == rt::LogLevel::Error) ++errors;
    }
    out << checked << " assets checked, " << errors << " error(s)\n";
    return errors;
}

}  // namespace app
