#include "app/check_data.hpp"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/engine_setup.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/load_context.hpp"

namespace fs = std::filesystem;

namespace app {

int checkData(const std::string& assetsDir, std::ostream& out) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = assetsDir, .echoLog = false});
    EngineSetup setup;
    setup.headless = true;
    setup.mute = true;
    installLayers(engine, setup);
    rt::Log& log = engine.log();
    int checked = 0;

    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        out << assetsDir << ": the assets folder does not exist\n";
        return 1;
    }
    engine.scenes().readList();
    std::vector<std::string> sceneFiles;
    for (const auto& s : engine.scenes().list()) {
        sceneFiles.push_back(rt::Assets::normalise(s.file));
        if (!engine.assets().exists(s.file))
            log.error("scenes.json: scene \"" + s.name + "\": " + s.file + ": cannot be read (missing file?)");
    }

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(assetsDir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());

    for (const auto& f : files) {
        std::string rel = fs::relative(f, assetsDir).generic_string();
        std::string ext = f.extension().string();
        if (rel == "settings.json" || rel == "scenes.json") {
            ++checked;  // read when the engine started; errors are in the log
            continue;
        }
        std::string stem = rt::Assets::normalise(rel);
        if (ext == ".json") {
            ++checked;
            if (isLayerAsset(engine, rel)) {
                checkLayerAsset(engine, rel);
                continue;
            }
            nlohmann::json j;
            std::string err;
            if (!engine.assets().readJson(rel, j, err)) {
                log.error(err);
                continue;
            }
            if (std::find(sceneFiles.begin(), sceneFiles.end(), stem) != sceneFiles.end()) {
                rt::LoadContext ctx;
                engine.assets().prepare(ctx);
                ctx.file = rel;
                const nlohmann::json* objects = j.is_object() && j.contains("objects") ? &j["objects"] : &j;
                if (j.is_object() && !j.contains("objects")) log.error(rel + ": field 'objects': a scene lists its objects under \"objects\"");
                else rt::buildObjects(engine, *objects, ctx, false);
                for (const auto& e : ctx.errors) log.error(e);
            } else {
                engine.assets().loadTemplate(rel);
            }
        } else if (isLayerAsset(engine, rel)) {
            ++checked;
            checkLayerAsset(engine, rel);
        }
    }
    int errors = 0;
    for (const auto& e : log.drain()) {
        if (e.level == rt::LogLevel::Info) continue;
        out << rt::Log::levelName(e.level) << ": " << e.message << '\n';
        if (e.level == rt::LogLevel::Error) ++errors;
    }
    out << checked << " assets checked, " << errors << " error(s)\n";
    return errors;
}

}  // namespace app
