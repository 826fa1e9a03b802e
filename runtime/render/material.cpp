/*
 * Turns a JSON record into a material and makes the white pictures that silhouette drawing needs.
 * Once registered, the loader reads the file, warns of unknown keys, then fills a fresh material
 * field by field. An unreadable file, a record of the wrong kind or a bad texture gives null with
 * an error; a bad tint or silhouette flag is only logged and keeps its default. Silhouettes are
 * made later, on first request, and cached in the material per source picture.
 */
#include "runtime/render/material.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"

namespace rt {

namespace {

// Writes `out` only on success; NaN, infinity and values outside 0..1 are refused, not clamped.
bool readChannel(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const float v = j.get<float>();
    if (!std::isfinite(v) || v < 0 || v > 1) return false;
    out = v;
    return true;
}

// [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa", as colours are written elsewhere.
bool readTint(const Json& j, Color& out) {
    if (j.is_string()) return Color::fromHex(j.get<std::string>().c_str(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Channels gather in a local first, so [1, 0.5, 2] fails at its third number without leaving a
    // half-changed tint.
    Color c;
    if (!readChannel(j[0], c.r) || !readChannel(j[1], c.g) || !readChannel(j[2], c.b)) return false;
    if (j.size() == 4 && !readChannel(j[3], c.a)) return false;
    out = c;
    return true;
}

std::shared_ptr<Material> loadMaterial(Engine& engine, const std::string& path, std::string& error) {
    // The ending is optional, as for the other data files named by path.
    const bool hasEnding = path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    // "materials/bg_world1" becomes "materials/bg_world1.json", and the messages below name the
    // completed path.
    const std::string file = hasEnding ? path : path + ".json";
    Json j;
    if (!engine.assets().readJson(file, j, error)) return nullptr;
    if (!j.is_object()) {
        error = file + ": expected a record {\"texture\": sprite path, \"tint\": [r, g, b, a]}";
        return nullptr;
    }
    Log& log = engine.log();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "texture" && it.key() != "tint" && it.key() != "silhouette" && it.key() != "comment")
            log.warning(file + ": field '" + it.key() +
                        "' is not a material setting (known: texture, tint, silhouette)");

    auto material = std::make_shared<Material>();
    if (j.contains("texture")) {
        const Json& t = j["texture"];
        if (!t.is_string()) {
            error = file + ": field 'texture': expected a sprite path such as \"sprites/backgrounds/sky.svg\"";
            return nullptr;
        }
        std::string why;
        auto sprite = engine.assets().load(typeid(Sprite), t.get<std::string>(), why);
        if (!sprite) {
            error = file + ": field 'texture': " + (why.empty() ? t.get<std::string>() + ": could not be loaded" : why);
            return nullptr;
        }
        // The cast is unchecked: it relies on the load above having asked for a Sprite by type.
        material->texture = std::static_pointer_cast<Sprite>(sprite);
    }
    if (j.contains("tint") && !readTint(j["tint"], material->tint))
        log.error(file + ": field 'tint': expected [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb(aa)\"; white is used");
    if (j.contains("silhouette")) {
        if (j["silhouette"].is_boolean())
            material->silhouette = j["silhouette"].get<bool>();
        else
            log.error(file + ": field 'silhouette': expected true or false; false is used");
    }
    return material;
}

}  // namespace

// The map is keyed by bare address, which a new picture may reuse after the old one dies, so a hit
// counts only if the weak pointer still locks to this same picture. The weak pointer also keeps
// the cache from prolonging the source's life.
std::shared_ptr<const Image> Material::silhouetteOf(const std::shared_ptr<const Image>& picture) const {
    if (!picture) return nullptr;
    auto it = silhouettes_.find(picture.get());
    if (it != silhouettes_.end()) {
        if (it->second.from.lock() == picture) return it->second.made;
        silhouettes_.erase(it);  // a new picture at the address of one that died
    }
    // Drop what was made of pictures that are gone, so a long run does not keep them.
    for (auto i = silhouettes_.begin(); i != silhouettes_.end();)
        i = i->second.from.expired() ? silhouettes_.erase(i) : std::next(i);
    auto made = std::make_shared<Image>(picture->width(), picture->height());
    const std::size_t n = static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height());
    const Rgba8* src = picture->data();
    Rgba8* dst = made->data();
    // Alpha is straight, so colour can be replaced without rescaling: {200, 30, 30, 128} becomes
    // {255, 255, 255, 128}, and multiplying by the tint then gives the tint's own colour.
    for (std::size_t i = 0; i < n; ++i) dst[i] = Rgba8{255, 255, 255, src[i].a};
    silhouettes_[picture.get()] = Made{picture, made};
    return made;
}

void registerMaterialLoader(Engine& engine) {
    engine.assets().registerLoader<Material>(
        [](Engine& e, const std::string& p, std::string& err) { return loadMaterial(e, p, err); });
}

}  // namespace rt
