// The persistent key-value store: ints, floats and strings by key, kept in a small SQLite file
// (player preferences and the like). Every change is on disk before the setter returns.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

enum class StoredType { Int, Float, String };

enum class StoreMessageLevel { Error, Warning, Info };

// A store never throws and never loses the user's file: a broken file is renamed aside and an
// empty store takes its place; when no file can be used at all it falls back to memory so the
// game keeps running. Every such event is reported. Not thread-safe: use it from one thread.
class Store {
public:
    using Reporter = std::function<void(StoreMessageLevel, const std::string&)>;

    // `path` ":memory:" gives a store that lives only as long as the object.
    // Messages go to `report`, or to stderr when it is empty.
    explicit Store(std::string path, Reporter report = {});
    static Store inMemory(Reporter report = {});

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // A key holds one value of one type; setting it with another type replaces it.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // No conversion between types: a key holding another type gives the default.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    // Empty for an absent key, and for a row this store cannot read (edited by hand; reported).
    std::optional<StoredType> typeOf(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // The path asked for, even when the store had to fall back to memory.
    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    // False for in-memory stores, including the fallback when the file could not be used.
    bool isPersistent() const { return persistent_; }

    // $XDG_DATA_HOME/platformer/prefs.sqlite, else ~/.local/share/platformer/prefs.sqlite,
    // else ./prefs.sqlite.
    static std::string defaultPath();

private:
    enum Statement { SelectRow, Upsert, DeleteOne, DeleteEvery, StatementCount };

    // A key's row as read: `type` is empty when the row cannot be read as any of our types.
    struct Row {
        std::optional<StoredType> type;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;
    };

    void report(StoreMessageLevel level, const std::string& message) const;
    std::string describe() const;
    sqlite3_stmt* statement(Statement which) const;
    std::optional<Row> readRow(const std::string& key) const;
    void finish(sqlite3_stmt* stmt, int rc, const char* action, const std::string* key);
    void close();

    std::string path_;
    Reporter report_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    mutable sqlite3_stmt* statements_[StatementCount] = {};
    // Keys already reported as unreadable, so that a game reading one every frame does not
    // flood the log.
    mutable std::unordered_set<std::string> reportedKeys_;
};

}  // namespace rt
