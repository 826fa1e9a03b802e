/*
 * Walks the raw JSON of a scene or template, before objects are built from it, and looks for
 * SoundManager components. Each one's sfxSounds list is compared with the indices in
 * SoundManager::kNumberedEffects, and each gap is logged with the object's path. The walk calls
 * itself for children, passing on the path and the depth.
 */
#include "app/check_sounds.hpp"

#include <nlohmann/json.hpp>

#include "runtime/log/log.hpp"
#include "services/sound_manager.hpp"

namespace app {

namespace {

// The loader reports objects nested deeper than it builds; this walk stops there too.
constexpr int kMaxDepth = 100;

// A key that is absent or holds something other than text gives the fallback, so malformed data
// does not throw here.
std::string textField(const nlohmann::json& object, const char* key, const std::string& fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The outermost object has depth 0, so depths 0 to 100 are visited. The path grows by one name a
// level: "Gun" under "Player" is reported as "Player/Gun".
void checkObject(const std::string& file, const nlohmann::json& object, const std::string& parent, rt::Log& log,
                 int depth) {
    if (!object.is_object() || depth > kMaxDepth) return;
    const std::string name = textField(object, "name", "GameObject");
    const std::string path = parent.empty() ? name : parent + "/" + name;
    if (const auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
        for (const nlohmann::json& c : *comps) {
            if (!c.is_object() || textField(c, "type", "") != "SoundManager") continue;
            const auto list = c.find("sfxSounds");
            // A copy of a template that leaves the list alone keeps the template's, checked there.
            if (list == c.end() && object.contains("template")) continue;
            // A missing list, or one that is not an array, counts as size 0, so every numbered
            // effect is reported. With three entries the valid indices are 0 to 2, and index 3
            // gives "has no entry 3 (it has 3)".
            const std::size_t size = list != c.end() && list->is_array() ? list->size() : 0;
            for (const SoundManager::NumberedEffect& e : SoundManager::kNumberedEffects) {
                const auto i = static_cast<std::size_t>(e.index);
                std::string fault;
                if (i >= size)
                    fault = "has no entry " + std::to_string(e.index) + " (it has " + std::to_string(size) + ")";
                else if ((*list)[i].is_null())
                    fault = "entry " + std::to_string(e.index) + " is empty";
                else
                    continue;
                log.error(file + ": object '" + path + "', component SoundManager, field 'sfxSounds': " + fault +
                          "; sound " + std::to_string(e.index) + " is played " + e.playedAt);
            }
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const nlohmann::json& child : *children) checkObject(file, child, path, log, depth + 1);
}

}  // namespace

void checkNumberedEffects(const std::string& file, const nlohmann::json& data, rt::Log& log) {
    // A scene keeps its objects in an "objects" array, and each starts a path of its own; a
    // template is itself the outermost object.
    if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        for (const nlohmann::json& o : data["objects"]) checkObject(file, o, "", log, 0);
        return;
    }
    checkObject(file, data, "", log, 0);
}

}  // namespace app
