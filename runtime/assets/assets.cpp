/*
 * Turns asset paths into files under one root folder and keeps what was read from them. Templates
 * are cached by normalised path, other assets by type and path through a registered loader. A
 * failed read leaves an empty entry behind, so the file is not read again and later requests just
 * repeat that it failed. The settings are read while the cache is being constructed, using its own
 * exists and readJson. Problems go to the caller's LoadContext or error string where there is one,
 * otherwise to the log.
 */
#include "runtime/assets/assets.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/assets/object_loader.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/data.hpp"
#include "runtime/reflect/load_context.hpp"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Line of a byte offset, for parse errors.
int lineOf(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < text.size() && i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Runs inside the Assets constructor and must use the object passed in: Engine::assets() would
// still find its pointer empty and construct another cache. Bad entries are logged and skipped,
// and the rest of the file still applies.
void readSettings(Assets& assets, Settings& s, Log& log) {
    // A missing settings file is no error; the settings keep the values they were constructed
    // with.
    if (!assets.exists("settings.json")) return;
    Json j;
    std::string err;
    if (!assets.readJson("settings.json", j, err)) {
        log.error(err);
        return;
    }
    if (!j.is_object()) {
        log.error("settings.json: expected a record of tags, layers, ignoreCollisions and sortingLayers, got " +
                  data::kindName(j) + "; the built-in tags and layers are used");
        // An empty record lets the steps below run as usual, so the built-in tags and the default
        // sorting layer are still ensured.
        j = Json::object();
    }
    // An absent key or a value that is not a list leaves the target as it was. A list replaces the
    // target entirely, less the entries that are not strings.
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_array()) {
            log.error(std::string("settings.json: field '") + key + "': expected a list of names");
            return;
        }
        out.clear();
        for (const auto& v : j[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
            else log.error(std::string("settings.json: field '") + key + "': every entry must be a name");
    };
    strings("tags", s.tags);
    // The list in the file may have replaced the built-in tags, so the missing ones are appended
    // afterwards.
    for (const char* builtin : {"Untagged", "Player", "MainCamera"})
        if (!s.hasTag(builtin)) s.tags.emplace_back(builtin);
    strings("sortingLayers", s.sortingLayers);
    if (s.sortingLayers.empty()) s.sortingLayers.emplace_back("Default");
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) {
            log.error("settings.json: field 'layers': expected a record of layer name to number 0..31");
        } else {
            for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
                // Read wide: a huge number must not wrap into 0..31.
                const bool whole = it.value().is_number_integer();
                const long long n = whole ? it.value().get<long long>() : -1;
                // Anything that is not an integer arrives as -1 and fails here. The unsigned test
                // looks at the original value, because one above the signed range would already
                // have changed in n: 18446744073709551615 typically becomes -1.
                if (!whole || n < 0 || n > 31 || (it.value().is_number_unsigned() && it.value().get<unsigned long long>() > 31)) {
                    log.error("settings.json: field 'layers." + it.key() + "': expected a number 0..31");
                    continue;
                }
                // The number is the slot and the key its name, so of two names given the same
                // number the one visited last stays.
                s.layers[static_cast<std::size_t>(n)] = it.key();
            }
        }
    }
    // "ignoreCollisions": [["Enemies", "Enemies"], ...] — pairs of layers that never meet.
    if (j.contains("ignoreCollisions")) {
        const Json& pairs = j["ignoreCollisions"];
        if (!pairs.is_array()) {
            log.error("settings.json: field 'ignoreCollisions': expected a list of [layer, layer] pairs");
        } else {
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const Json& p = pairs[i];
                std::string where = "settings.json: field 'ignoreCollisions[" + std::to_string(i) + "]': ";
                if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
                    log.error(where + "expected [layer, layer]");
                    continue;
                }
                // Looks names up in the table filled above, which is why the layers must be read
                // before the pairs.
                auto a = s.layer(p[0].get<std::string>()), b = s.layer(p[1].get<std::string>());
                if (!a || !b) {
                    log.error(where + "unknown layer");
                    continue;
                }
                // Each layer holds a bit mask of the layers it meets, and both sides are cleared
                // to keep the relation symmetric. For layers 8 and 9 this clears bit 9 in entry 8
                // and bit 8 in entry 9; for a layer paired with itself both lines clear the same
                // bit.
                s.collides[static_cast<std::size_t>(*a)] &= ~(1u << *b);
                s.collides[static_cast<std::size_t>(*b)] &= ~(1u << *a);
            }
        }
    }
}

}  // namespace

// The engine keeps its asset cache without knowing it; the cache is made here, at first use.
Assets& Engine::assets() {
    if (!assets_) assets_ = std::make_unique<Assets>(*this, config_.assetsDir);
    return static_cast<Assets&>(*assets_);
}

void Assets::prepare(LoadContext& ctx) {
    ctx.engine = &engine_;
    // The callback captures this cache, so the context must not be used after the cache is gone.
    // It passes on the context it is called with, so a nested template reports its errors to
    // whoever asked for it.
    ctx.loadTemplate = [this](const std::string& path, LoadContext& c) { return loadTemplate(path, &c); };
}

Assets::Assets(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {
    // The body runs after root_ and settings_ are initialised, and readSettings needs both.
    readSettings(*this, settings_, engine_.log());
}

Assets::~Assets() {
    // Templates never ran; they are simply freed.
    templates_.clear();
}

std::string Assets::normalise(const std::string& path) {
    std::string p = fs::path(path).lexically_normal().generic_string();
    // Makes "prefabs/./Coin.json" and "prefabs/Coin" share the key "prefabs/Coin". A path that is
    // just ".json" is left alone, as removing the ending would leave nothing.
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    return p;
}

std::int32_t Assets::templateId(const std::string& assetPath, const std::string& objectPath) {
    // FNV-1a over "path#object"; negative so that it never meets the ids of live objects.
    std::uint32_t h = 2166136261u;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 16777619u;
        }
    };
    // Normalised first, so the id is the same with or without ".json".
    mix(normalise(assetPath));
    mix("#");
    mix(objectPath);
    // The masked hash lies in 0..2147483647, so the result lies in -2147483648..-1. Subtracting 1
    // after negating keeps hash 0 negative and never overflows.
    return -static_cast<std::int32_t>(h & 0x7FFFFFFFu) - 1;
}

std::optional<std::string> Assets::filePath(const std::string& assetPath) const {
    if (root_.empty()) return std::nullopt;
    fs::path rel = fs::path(assetPath).lexically_normal();
    // Asset paths stay inside the assets folder.
    if (rel.is_absolute() || rel.empty()) return std::nullopt;
    auto first = rel.begin();
    // Normalising has already folded inner "..": "a/../b" became "b" and passes, while "a/../../b"
    // became "../b" and is refused.
    if (first != rel.end() && *first == "..") return std::nullopt;
    return (fs::path(root_) / rel).string();
}

bool Assets::exists(const std::string& assetPath) const {
    auto f = filePath(assetPath);
    std::error_code ec;
    // With an error code, a failing file system query yields false instead of throwing.
    return f && fs::is_regular_file(*f, ec);
}

std::optional<std::string> Assets::readText(const std::string& assetPath, std::string* error) const {
    auto f = filePath(assetPath);
    if (!f) {
        if (error) *error = assetPath + ": not a path inside the assets folder";
        return std::nullopt;
    }
    std::ifstream in(*f, std::ios::binary);
    if (!in) {
        if (error) *error = assetPath + ": cannot be read (missing file?)";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Assets::readJson(const std::string& assetPath, Json& out, std::string& error) const {
    auto text = readText(assetPath, &error);
    if (!text) return false;
    try {
        // The two flags turn on exceptions and comment skipping. When parsing throws, the
        // assignment never happens and out keeps its old value.
        out = Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        error = assetPath + ":" + std::to_string(lineOf(*text, e.byte)) + ": malformed JSON: " + e.what();
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double (1e400) and the like: the file is as unusable as a malformed one.
        error = assetPath + ": unreadable JSON: " + e.what();
        return false;
    }
    return true;
}

// The returned object belongs to the cache and lives as long as it does; callers copy it rather
// than take it over.
GameObject* Assets::loadTemplate(const std::string& assetPath, LoadContext* outer) {
    std::string key = normalise(assetPath);
    auto it = templates_.find(key);
    if (it != templates_.end()) {
        std::string msg;
        if (it->second.loading) msg = key + ": a template cannot contain itself";
        else if (!it->second.root) msg = key + ".json: could not be loaded earlier";  // asked again: still said
        if (!msg.empty()) {
            if (outer) outer->error(msg);
            else engine_.log().error(msg);
        }
        return it->second.root;
    }
    TemplateEntry& entry = templates_[key];
    // Set before the file is built, because building may ask for further templates. If one of them
    // leads back to this key, the lookup above finds the mark and returns null instead of
    // recursing forever. The entry reference survives such nested insertions, since std::map does
    // not move its elements.
    entry.loading = true;
    Json j;
    std::string err;
    std::string file = key + ".json";
    if (!readJson(file, j, err)) {
        // Appended as it is, because the text already starts with the file's path.
        if (outer) outer->errors.push_back(err);
        else engine_.log().error(err);
        entry.loading = false;
        return nullptr;
    }
    // A context of its own keeps the file name and object paths of this template apart from those
    // of the file that asked for it.
    LoadContext ctx;
    prepare(ctx);
    ctx.file = file;
    BuiltObjects built = buildObjects(engine_, j, ctx, true);
    for (const auto& e : ctx.errors) {
        if (outer) outer->errors.push_back(e);
        else engine_.log().error(e);
    }
    if (built.roots.size() != 1) {
        std::string msg = file + ": a template file holds exactly one root object";
        if (outer) outer->errors.push_back(msg);
        else engine_.log().error(msg);
    }
    // With several roots the error is reported and the first one still serves as the template;
    // with none the entry stays empty and counts as failed from now on.
    entry.root = built.roots.empty() ? nullptr : built.roots.front();
    entry.objects = std::move(built.owned);
    entry.loading = false;
    return entry.root;
}

GameObject* Assets::loadResource(const std::string& resourcePath) {
    return loadTemplate("resources/" + resourcePath);
}

void Assets::registerLoader(std::type_index type, Loader loader) { loaders_[type] = std::move(loader); }

std::shared_ptr<Asset> Assets::load(std::type_index type, const std::string& path, std::string& error) {
    // Unlike template keys, this one keeps the file extension. The type is part of it, so one path
    // can be held as two kinds of asset.
    auto key = std::make_pair(type, fs::path(path).lexically_normal().generic_string());
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        if (!it->second) error = path + ": could not be loaded earlier";
        return it->second;
    }
    auto l = loaders_.find(type);
    if (l == loaders_.end()) {
        // Returns without a cache entry, so the same request can succeed once a loader is
        // registered.
        error = path + ": no loader for this kind of asset";
        return nullptr;
    }
    std::shared_ptr<Asset> a = l->second(engine_, key.second, error);
    if (a) a->setPath(key.second);
    // A null result is stored too; that is how a later load knows about the failure and why tried
    // answers true for it.
    cache_[key] = a;
    return a;
}

bool Assets::tried(std::type_index type, const std::string& path) const {
    return cache_.count(std::make_pair(type, fs::path(path).lexically_normal().generic_string())) != 0;
}

std::shared_ptr<Asset> loadAssetForField(const std::string& path, std::type_index type, LoadContext& ctx) {
    if (!ctx.engine) {
        ctx.error("assets cannot be read here");
        return nullptr;
    }
    std::string err;
    auto a = ctx.engine->assets().load(type, path, err);
    if (!a) ctx.error("missing asset \"" + path + "\"" + (err.empty() ? std::string() : " (" + err + ")"));
    return a;
}

const std::string& assetPathOf(const Asset& a) { return a.path(); }

}  // namespace rt
