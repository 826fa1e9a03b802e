// The persistent key-value store: ints, floats and strings by key, kept in a small SQLite file
// (player preferences and the like). Every change is on disk before the setter returns, unless
// another program holds the file locked: then it waits in memory and is saved with the next
// change or when the store closes.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class Log;

enum class StoredType { Int, Float, String };

// A store never throws and never loses the user's file: a broken file is renamed aside and an
// empty store takes its place; when no file can be used at all it falls back to memory so the
// game keeps running. Every such event is reported. Not thread-safe: use it from one thread.
class Store {
public:
    // `path` ":memory:" gives a store that lives only as long as the object.
    // Messages go to `log`, or to the current log (Log::current) when it is null.
    explicit Store(std::string path, Log* log = nullptr);
    static Store inMemory(Log* log = nullptr);

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // A key holds one value of one type; setting it with another type replaces it. Setting the
    // value a key already holds, or deleting an absent key, leaves the file alone.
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
    // Changes that reached the database since the store was opened (each one commit, and on a
    // file one sync): how often the game really writes.
    std::uint64_t commits() const { return commits_; }
    // Changes held in memory because the file was locked by another program.
    std::size_t unsavedChanges() const { return waiting_.size() + (waitingDeleteAll_ ? 1 : 0); }
    // How long a change waits for a file that another program holds locked before it is kept in
    // memory instead (while changes are kept, later ones do not wait at all), and how long
    // closing waits for it before changes still kept are given up (and reported). By default
    // 2 s and 5 s.
    void setLockTimeouts(int changeMs, int closeMs);
    // Long enough to ride out another copy of the game (or a tool) holding the file for a moment.
    static constexpr int kLockWaitMs = 2000;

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

    enum class Outcome { Done, Locked, Failed };

    Log& log() const;
    std::string describe() const;
    sqlite3_stmt* statement(Statement which) const;
    // Empty for an absent key; `failed` is set when the file could not be read. `quiet` keeps
    // an unreadable row from being reported.
    std::optional<Row> readRow(const std::string& key, bool quiet = false, bool* failed = nullptr) const;
    // Whether writing `wanted` over `held` would change what a read gives back.
    static bool sameValue(const std::optional<Row>& held, const Row& wanted);
    void put(const std::string& key, Row row);
    void remove(const std::string& key);
    Outcome writeRow(const std::string& key, const Row& row);
    Outcome eraseRow(const std::string* key);
    Outcome run(sqlite3_stmt* stmt, int rc, const char* action, const std::string* key);
    bool saveWaiting();
    void noteLocked();
    void close();

    std::string path_;
    Log* log_ = nullptr;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    std::uint64_t commits_ = 0;
    int changeTimeoutMs_ = kLockWaitMs;
    int closeTimeoutMs_ = 5000;
    mutable sqlite3_stmt* statements_[StatementCount] = {};
    // Keys already reported as unreadable, so that a game reading one every frame does not
    // flood the log.
    mutable std::unordered_set<std::string> reportedKeys_;
    // Changes the locked file refused, oldest first after a refused delete-all; an empty row
    // stands for a deleted key. Reads see them before the file.
    std::map<std::string, std::optional<Row>> waiting_;
    bool waitingDeleteAll_ = false;
    bool lockReported_ = false;
};

}  // namespace rt
