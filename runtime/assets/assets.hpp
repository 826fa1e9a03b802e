// Assets by path under the assets folder: text files, templates (object hierarchies that are
// copied, never run) and any asset type whose loader is registered. Everything is cached, and a
// missing or broken asset is reported with its file and field and read as none.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/assets/asset.hpp"
#include "runtime/assets/settings.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/json_fwd.hpp"

namespace rt {

class Engine;
class GameObject;
struct LoadContext;

class Assets : public EngineService {
public:
    Assets(Engine& engine, std::string root);
    ~Assets() override;

    // Readies a loader's context for this engine: object references in it may name templates
    // ({"asset": path}), which this cache loads.
    void prepare(LoadContext& ctx);

    const std::string& root() const { return root_; }
    // The file for an asset path, or nothing when the path leaves the assets folder.
    std::optional<std::string> filePath(const std::string& assetPath) const;
    bool exists(const std::string& assetPath) const;
    std::optional<std::string> readText(const std::string& assetPath, std::string* error = nullptr) const;
    // Parses a JSON file (comments allowed); on failure the error names the file and line.
    bool readJson(const std::string& assetPath, Json& out, std::string& error) const;

    // A template by asset path ("prefabs/Coin", ".json" optional). ctx, when given, receives the
    // errors; otherwise they go to the log. Returns the root object, or nullptr.
    GameObject* loadTemplate(const std::string& assetPath, LoadContext* ctx = nullptr);
    // The template of a resource path: "Levels/World1/Level3" is resources/Levels/World1/Level3.json.
    GameObject* loadResource(const std::string& resourcePath);
    template <class C>
    C* loadResource(const std::string& resourcePath);

    // Typed assets through registered loaders.
    using Loader = std::function<std::shared_ptr<Asset>(Engine&, const std::string& path, std::string& error)>;
    void registerLoader(std::type_index type, Loader loader);
    template <class A>
    void registerLoader(std::function<std::shared_ptr<A>(Engine&, const std::string&, std::string&)> f) {
        registerLoader(typeid(A), [f](Engine& e, const std::string& p, std::string& err) -> std::shared_ptr<Asset> {
            return f(e, p, err);
        });
    }
    std::shared_ptr<Asset> load(std::type_index type, const std::string& path, std::string& error);
    // Whether that asset was asked for already (loaded, or failed and said so then).
    bool tried(std::type_index type, const std::string& path) const;
    template <class A>
    std::shared_ptr<A> load(const std::string& path);

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }
    // Normalises "a/./b.json" and removes a trailing ".json".
    static std::string normalise(const std::string& path);
    // Stable identity of a template object: from its asset path and its path inside the file.
    static std::int32_t templateId(const std::string& assetPath, const std::string& objectPath);

private:
    Engine& engine_;
    std::string root_;
    Settings settings_;
    struct TemplateEntry {
        std::vector<std::unique_ptr<GameObject>> objects;
        GameObject* root = nullptr;
        bool loading = false;
    };
    std::map<std::string, TemplateEntry> templates_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};


template <class C>
C* Assets::loadResource(const std::string& resourcePath) {
    GameObject* t = loadResource(resourcePath);
    return t ? t->getComponent<C>() : nullptr;
}

template <class A>
std::shared_ptr<A> Assets::load(const std::string& path) {
    std::string error;
    auto a = load(typeid(A), path, error);
    if (!a && !error.empty()) engine_.log().error(error);
    return std::static_pointer_cast<A>(a);
}

}  // namespace rt
