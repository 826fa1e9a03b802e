#include "app/check_sounds.hpp"

#include <nlohmann/json.hpp>

#include "runtime/core/log.hpp"
#include "services/sound_manager.hpp"

namespace app {

namespace {

void checkObject(const std::string& file, const nlohmann::json& object, const std::string& parent, rt::Log& log) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", std::string("GameObject"));
    const std::string path = parent.empty() ? name : parent + "/" + name;
    if (const auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
        for (const nlohmann::json& c : *comps) {
            if (!c.is_object() || c.value("type", std::string()) != "SoundManager") continue;
            const auto list = c.find("sfxSounds");
            // A copy of a template that leaves the list alone keeps the template's, checked there.
            if (list == c.end() && object.contains("template")) continue;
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
        for (const nlohmann::json& child : *children) checkObject(file, child, path, log);
}

}  // namespace

void checkNumberedEffects(const std::string& file, const nlohmann::json& data, rt::Log& log) {
    if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        for (const nlohmann::json& o : data["objects"]) checkObject(file, o, "", log);
        return;
    }
    checkObject(file, data, "", log);
}

}  // namespace app
