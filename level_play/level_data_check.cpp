/*
 * Checks the settings, a scene's objects and the level files, and turns what does not fit into
 * readable messages. The check functions append to the caller's list and go on, so one run gathers
 * many problems. The tests of a single record or layout return a text instead, empty when it
 * passes, and checkLevels puts the file name in front. No state is kept between calls, so the
 * checks can run in any order.
 */
#include "level_play/level_data_check.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "level_play/game_manager.hpp"
#include "game_data/level.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/settings.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace fs = std::filesystem;

namespace level_data {

namespace {

// Tags are compared as exact text, so a spelling changed here must change in the data and the game
// code too.
constexpr const char* kGameTags[] = {"Player",   "Through",  "HiddenBox",  "Checkpoint",   "DeadZone",
                                     "LevelEnd", "Tutorial", "StartPoint", "LevelBoundrie"};

bool anyInHierarchy(const rt::GameObject& root, const std::function<bool(const rt::GameObject&)>& test) {
    // Iterative: data decides how deep a hierarchy is.
    std::vector<const rt::GameObject*> open{&root};
    // The root itself is tested first. Children are visited last to first, which is harmless
    // because only a yes or no comes out.
    while (!open.empty()) {
        const rt::GameObject* o = open.back();
        open.pop_back();
        if (test(*o)) return true;
        for (const rt::Transform* c : o->transform().children()) open.push_back(&c->gameObject());
    }
    return false;
}

// "resources/Levels/World1/Level2.json" -> "World1/Level2"; empty when the name is not of that form.
std::string levelKey(const std::string& rel, const std::string& folder) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (rel.rfind(folder, 0) != 0) return {};
    std::string rest = rel.substr(folder.size());
    // The length test must come first: size() is unsigned, so subtracting 5 from a shorter name
    // would wrap around. "World1/Level2.json" has 18 characters and keeps 13.
    if (rest.size() < 5 || rest.compare(rest.size() - 5, 5, ".json") != 0) return {};
    return rest.substr(0, rest.size() - 5);
}

}  // namespace

void checkSettings(const rt::Settings& settings, std::vector<std::string>& problems) {
    for (const char* tag : kGameTags)
        if (!settings.hasTag(tag))
            problems.push_back("settings.json: field 'tags': the game looks for objects tagged \"" + std::string(tag) +
                               "\", which is not listed");
}

void checkScene(const std::vector<const rt::GameObject*>& objects, std::vector<std::string>& problems) {
    auto has = [&](const char* type) {
        return std::any_of(objects.begin(), objects.end(),
                           [&](const rt::GameObject* o) { return !o->componentsOfType(type).empty(); });
    };
    // Scenes without a GameManager, such as one with menus only, need neither service and pass.
    if (has("GameManager")) checkServices(has("SpawnSystemHelper"), has("SoundManager"), problems);
}

void checkServices(bool hasPool, bool hasSoundManager, std::vector<std::string>& problems) {
    if (!hasPool)
        problems.push_back("a game scene needs a pool (a SpawnSystemHelper): effects and darts come from it");
    if (!hasSoundManager)
        problems.push_back("a game scene needs a SoundManager: it can be started on its own, and the sounds and "
                           "music go through it");
}

std::string recordProblem(const rt::GameObject* root) {
    if (!root) return "the level record cannot be loaded";
    if (!root->getComponent<Level>()) return "the root object has no Level component (time limit, bounds, camera limit)";
    return {};
}

std::string layoutProblem(const rt::GameObject& root) {
    bool found = anyInHierarchy(root, [](const rt::GameObject& o) { return o.tag() == "StartPoint"; });
    return found ? std::string() : "no object tagged \"StartPoint\": the player would start wherever the scene put it";
}

void checkLevels(rt::Engine& engine, std::vector<std::string>& problems) {
    rt::Assets& assets = engine.assets();
    std::vector<std::string> records, layouts;
    std::error_code ec;
    const fs::path root(assets.root());
    // With the error code, a missing resources folder ends the loop before its first pass instead
    // of throwing, leaving both lists empty.
    for (auto it = fs::recursive_directory_iterator(root / "resources", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // The generic form has forward slashes on every platform, as the prefixes below need.
        const std::string rel = fs::relative(it->path(), root).generic_string();
        // The closing slash in each prefix keeps the folders apart: "resources/LevelsData/" does
        // not begin with "resources/Levels/".
        if (std::string k = levelKey(rel, "resources/LevelsData/"); !k.empty()) records.push_back(k);
        else if (std::string l = levelKey(rel, "resources/Levels/"); !l.empty()) layouts.push_back(l);
    }
    // binary_search below needs both lists sorted before either loop starts; it also makes the
    // message order independent of the directory walk.
    std::sort(records.begin(), records.end());
    std::sort(layouts.begin(), layouts.end());
    for (const auto& k : records) {
        const std::string file = "resources/LevelsData/" + k + ".json";
        // Loaded as the game loads it; its own errors reach the log there.
        if (std::string p = recordProblem(assets.loadResource("LevelsData/" + k)); !p.empty())
            problems.push_back(file + ": " + p);
        if (!std::binary_search(layouts.begin(), layouts.end(), k))
            problems.push_back(file + ": a level record without its layout resources/Levels/" + k + ".json");
    }
    for (const auto& k : layouts) {
        const std::string file = "resources/Levels/" + k + ".json";
        if (const rt::GameObject* layout = assets.loadResource("Levels/" + k)) {
            if (std::string p = layoutProblem(*layout); !p.empty()) problems.push_back(file + ": " + p);
        }
        // The pairing is tested from both sides: with records 1 and 2 and layouts 2 and 3, the
        // first loop reports 1 and this one 3.
        if (!std::binary_search(records.begin(), records.end(), k))
            problems.push_back(file + ": a level layout without its record resources/LevelsData/" + k + ".json");
    }
}

}  // namespace level_data
