#include "game_data/global_value.hpp"

#include "runtime/log/log.hpp"

#include <algorithm>
#include <memory>
#include <set>

#include "game_data/default_value.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

namespace {

// Coins a first run starts with when no game defaults object says otherwise.
constexpr int kCoinsWithoutDefaults = 99999;

rt::Engine* boundEngine = nullptr;
// Keys whose wrong-typed value was reported: a value read every frame would flood the log.
std::set<std::string> warnedKeys;

// Rides along in the attached engine's systems so that the binding ends with the engine and
// never points at a destroyed one.
class Binding : public rt::EngineSystem {
public:
    explicit Binding(rt::Engine& engine) : engine_(engine) {}
    ~Binding() override {
        if (boundEngine == &engine_) GlobalValue::detach();
    }

private:
    rt::Engine& engine_;
};

const char* typeName(rt::StoredType type) {
    switch (type) {
        case rt::StoredType::Int: return "an int";
        case rt::StoredType::Float: return "a float";
        case rt::StoredType::String: return "a string";
    }
    return "an unknown value";
}

int readInt(const std::string& key, int def) {
    if (!boundEngine) return def;
    rt::Store& store = boundEngine->store();
    const auto type = store.typeOf(key);
    if (type && *type != rt::StoredType::Int) {
        if (warnedKeys.insert(key).second) {
            boundEngine->log().warning("GlobalValue: stored key '" + key + "' holds " + typeName(*type) +
                                       ", not an int; reading its default " + std::to_string(def) +
                                       " instead (the stored value is left as it is)");
        }
        return def;
    }
    return store.getInt(key, def);
}

void writeInt(const std::string& key, int value) {
    if (!boundEngine) {
        rt::Log::current().error("GlobalValue: cannot store '" + key + "' = " + std::to_string(value) +
                                 ": no engine is attached (GlobalValue::attach); the value is lost");
        return;
    }
    boundEngine->store().setInt(key, value);
}

}  // namespace

void GlobalValue::attach(rt::Engine* engine) {
    if (engine == boundEngine) return;
    detach();
    if (!engine) return;
    // An engine attached before (and detached since) still carries its binding.
    if (!engine->system<Binding>()) engine->addSystem(std::make_unique<Binding>(*engine));
    boundEngine = engine;
}

void GlobalValue::detach() {
    boundEngine = nullptr;
    warnedKeys.clear();
}

bool GlobalValue::attached() { return boundEngine != nullptr; }

int GlobalValue::SaveLives() { return readInt("SaveLives", 6); }

void GlobalValue::SetSaveLives(int value) { writeInt("SaveLives", std::max(value, 0)); }

int GlobalValue::SavedCoins() {
    const DefaultValue* defaults = DefaultValue::Instance.get();
    return readInt(Coins, defaults ? defaults->defaultCoin : kCoinsWithoutDefaults);
}

void GlobalValue::SetSavedCoins(int value) { writeInt(Coins, value); }

int GlobalValue::Bullets() {
    // Not std::clamp: a cap below 0 (bad data) must give 0, not undefined behaviour.
    return std::max(0, std::min(readInt("Bullets", 3), normalBulletLimited));
}

void GlobalValue::SetBullets(int value) { writeInt("Bullets", value); }

int GlobalValue::Scroll() { return readInt("Scroll", 0); }

void GlobalValue::SetScroll(int value) { writeInt("Scroll", value); }

int GlobalValue::LevelHighest() { return readInt("LevelHighest", 1); }

void GlobalValue::SetLevelHighest(int value) { writeInt("LevelHighest", value); }

int GlobalValue::getDartLimited() { return normalBulletLimited; }

std::string GlobalValue::scrollKey(int level, int scrollID) {
    return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

void GlobalValue::SetScrollLevelAte(int scrollID) { writeInt(scrollKey(levelPlaying, scrollID), 1); }

bool GlobalValue::IsScrollLevelAte(int scrollID) { return IsScrollLevelAte(levelPlaying, scrollID); }

bool GlobalValue::IsScrollLevelAte(int level, int scrollID) { return readInt(scrollKey(level, scrollID), 0) == 1; }
