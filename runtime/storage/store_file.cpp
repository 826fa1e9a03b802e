#include "runtime/storage/store_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace rt::store_file {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// SQLite keeps these beside a database; they belong to it and must travel with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Verdict {
    Usable,
    Broken,    // not a store file we can read: move it aside and start afresh
    Unusable,  // maybe fine but out of reach now (locked, I/O error): leave it alone
};

struct Attempt {
    Verdict verdict = Verdict::Unusable;
    sqlite3* db = nullptr;
    bool readOnly = false;
    std::string reason;
};

class Query {
public:
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int step() {
        if (stmt_ == nullptr) return rc_;
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    long long integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// With URI filenames compiled in, SQLite would read "file:..." as a URI (with options such as
// mode=ro); a path is a path, so make it not look like one.
std::string sqliteName(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

Verdict classify(int rc, bool fileExisted) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return Verdict::Broken;
        // An existing file we may not open is as good as lost to us; a missing one we could not
        // create says nothing about any file.
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return fileExisted ? Verdict::Broken : Verdict::Unusable;
        default: return Verdict::Unusable;
    }
}

Attempt fail(Attempt a, int rc, bool fileExisted) {
    a.reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
    a.verdict = classify(rc, fileExisted);
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    return a;
}

Attempt broken(Attempt a, std::string reason) {
    a.reason = std::move(reason);
    a.verdict = Verdict::Broken;
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    return a;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "'" : ", '") + n + "'";
    return out;
}

// The prefs table must have the columns we read and write, with `key` as its only primary key
// (INSERT OR REPLACE relies on that to keep one row per key).
std::string tableProblem(sqlite3* db, int& rc) {
    Query cols(db, "PRAGMA table_info(prefs)");
    bool key = false, type = false, value = false, otherKey = false;
    std::vector<std::string> mustFill;
    while ((rc = cols.step()) == SQLITE_ROW) {
        // table_info columns: cid, name, type, notnull, dflt_value, pk
        const std::string name = cols.text(1);
        const bool pk = cols.integer(5) != 0;
        if (name == "key") {
            key = true;
            otherKey = otherKey || !pk;
        } else {
            otherKey = otherKey || pk;
            if (name == "type") type = true;
            else if (name == "value") value = true;
            else if (cols.integer(3) != 0 && cols.isNull(4)) mustFill.push_back(name);
        }
    }
    if (rc != SQLITE_DONE) return {};
    rc = SQLITE_OK;
    std::vector<std::string> missing;
    if (!key) missing.push_back("key");
    if (!type) missing.push_back("type");
    if (!value) missing.push_back("value");
    if (!missing.empty()) return "its 'prefs' table lacks the column(s) " + joined(missing);
    if (otherKey) return "the 'key' column of its 'prefs' table is not the table's only primary key";
    if (!mustFill.empty()) return "its 'prefs' table has required column(s) this game does not fill: " + joined(mustFill);
    return {};
}

// SQLite tidies the side files of whatever it opens (a closing connection deletes a "-wal" it
// found), so a file that is plainly not a database is recognised before SQLite touches it, and
// moved aside together with its side files as they are.
bool lacksSqliteHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating NUL
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // unreadable: SQLite will say why
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const auto got = in.gcount();
    if (got == 0) return false;  // an empty file is an empty database
    return got < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, kMagic, sizeof header) != 0;
}

enum class Access {
    ReadWrite,
    ReadOnly,
    // Read without locks or side files: the only way into a WAL database whose folder does not
    // let SQLite create its "-shm" file. Changes not yet folded into the file are not seen.
    Immutable,
};

std::string immutableUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    std::string uri = "file:";
    for (char ch : absolute.string()) {
        if (ch == '%') uri += "%25";
        else if (ch == '?') uri += "%3f";
        else if (ch == '#') uri += "%23";
        else uri += ch;
    }
    return uri + "?immutable=1";
}

Attempt tryOpen(const std::string& path, Access access = Access::ReadWrite) {
    Attempt a;
    std::error_code ec;
    const bool existed = fs::is_regular_file(path, ec);
    if (existed && lacksSqliteHeader(path)) {
        a.verdict = Verdict::Broken;
        a.reason = "it is not a SQLite database";
        return a;
    }
    const std::string name = access == Access::Immutable ? immutableUri(path) : sqliteName(path);
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &a.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(std::move(a), rc, existed);
    sqlite3_busy_timeout(a.db, Store::kLockWaitMs);

    // SQLite reads lazily: garbage is only noticed here, and damaged pages only by a check.
    {
        Query check(a.db, "PRAGMA quick_check");
        rc = check.step();
        if (rc != SQLITE_ROW) return fail(std::move(a), rc, existed);
        const std::string result = check.text(0);
        if (result != "ok") return broken(std::move(a), "it failed SQLite's integrity check: " + result);
    }

    bool haveTable = false;
    std::vector<std::string> others;
    {
        Query objects(a.db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        while ((rc = objects.step()) == SQLITE_ROW) {
            const std::string type = objects.text(0), objectName = objects.text(1);
            if (objectName == "prefs" && type == "table") haveTable = true;
            else if (objectName == "prefs" || type == "table" || type == "view") others.push_back(objectName);
        }
        if (rc != SQLITE_DONE) return fail(std::move(a), rc, existed);
    }

    if (haveTable) {
        const std::string problem = tableProblem(a.db, rc);
        if (rc != SQLITE_OK) return fail(std::move(a), rc, existed);
        if (!problem.empty()) return broken(std::move(a), problem);
    } else if (!others.empty()) {
        return broken(std::move(a), "it is a SQLite database of something else: no 'prefs' table, only " +
                                        joined(others));
    }

    a.readOnly = sqlite3_db_readonly(a.db, "main") == 1;
    if (a.readOnly) {
        if (!haveTable) {
            a.reason = "it is empty and read-only";
            sqlite3_close_v2(a.db);
            a.db = nullptr;
            return a;
        }
        a.verdict = Verdict::Usable;
        return a;
    }

    // Another copy of the game may be creating the table at this very moment: both must end
    // with the one table, neither with an error.
    if (!haveTable) {
        rc = sqlite3_exec(a.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(std::move(a), rc, false);
    }
    a.verdict = Verdict::Usable;
    return a;
}

// WAL costs one sync per commit instead of several; FULL makes that sync happen before each
// commit returns, so a power cut cannot take back a value the game was told is saved. If WAL
// is refused (some file systems), the default journal is just as safe, so that is only noted;
// a weaker sync is a real risk to saves and is said as an error.
void setDurability(sqlite3* db, const std::string& file, Log& log) {
    // Turning WAL on needs the file to itself for a moment, and SQLite does not wait for that:
    // another copy of the game opening the file at the same time would make it fail.
    std::string mode;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Store::kLockWaitMs);
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
        Query journal(db, "PRAGMA journal_mode = WAL");
        const int rc = journal.step();
        if (rc == SQLITE_ROW) {
            mode = journal.text(0);
            break;
        }
        mode = std::string("not set: ") + sqlite3_errmsg(db);
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
    }
    if (mode != "wal")
        log.warning(file + ": the write-ahead log could not be turned on (journal mode " + mode +
                    "); saves stay safe but each costs more syncs");
    long long level = -1;
    std::string why;
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
    } else {
        Query sync(db, "PRAGMA synchronous");
        if (sync.step() == SQLITE_ROW) level = sync.integer(0);
        else why = sqlite3_errmsg(db);
    }
    constexpr long long kFull = 2;  // OFF 0, NORMAL 1, FULL 2, EXTRA 3
    if (level < kFull)
        log.error(file + ": full syncing could not be turned on (" +
                  (why.empty() ? "synchronous is " + std::to_string(level) : why) +
                  "); a crash or power cut may take back the last saves");
}

sqlite3* openMemory(Log& log) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log.error(std::string("could not create an in-memory preferences store (") +
                  (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + "); preferences cannot be read or set");
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// A read-only file still holds the player's values: serve them from a copy in memory so that
// this session can change them, even though the changes cannot reach the file.
sqlite3* copyToMemory(sqlite3* source, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
        if (backup != nullptr) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(db);
    }
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : kSideSuffixes)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

bool moveAside(const std::string& path, std::string& target, std::string& error) {
    target = asideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A journal left beside the new, empty file would be replayed into it.
    for (const char* suffix : kSideSuffixes) {
        const std::string side = path + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) {
            error = "its side file '" + side + "' could not be moved with it: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

std::string asideName(const std::string& path) {
    const std::string base = path + ".corrupt";
    if (!taken(base)) return base;
    for (int n = 1;; ++n) {
        std::string name = base + "." + std::to_string(n);
        if (!taken(name)) return name;
    }
}

Opened open(const std::string& path, Log& log) {
    if (path == ":memory:") return {openMemory(log), false};

    const std::string file = "preferences file '" + path + "'";
    auto inMemory = [&](const std::string& why) {
        log.error(file + ": " + why + "; preferences are kept in memory and will not be saved this session");
        return Opened{openMemory(log), false};
    };
    if (path.empty()) return inMemory("no path was given");

    std::error_code ec;
    const fs::path p(path);
    if (p.has_parent_path()) {
        fs::create_directories(p.parent_path(), ec);
        if (ec) return inMemory("its folder '" + p.parent_path().string() + "' could not be created (" + ec.message() + ")");
    }
    const fs::file_status status = fs::status(p, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return inMemory("something other than a file (a folder?) is in its place; it was left untouched");

    Attempt a = tryOpen(path);
    if (a.verdict == Verdict::Broken) {
        std::string target, error;
        if (!moveAside(path, target, error))
            return inMemory("it cannot be used (" + a.reason + ") and could not be moved aside (" + error +
                            "); it was left untouched");
        log.error(file + " cannot be used (" + a.reason + "); it was moved to '" + target +
                  "' and an empty one was started in its place");
        a = tryOpen(path);
        if (a.verdict != Verdict::Usable) return inMemory("a fresh file could not be created (" + a.reason + ")");
    }
    std::string writeProblem;
    if (a.verdict == Verdict::Unusable) {
        // Perhaps it can still be read (its folder is read-only, say): keep the player's values
        // for this session rather than starting from nothing.
        writeProblem = a.reason;
        a = tryOpen(path, Access::ReadOnly);
        if (a.verdict != Verdict::Usable) a = tryOpen(path, Access::Immutable);
        if (a.verdict != Verdict::Usable || !a.readOnly)
            return inMemory("it cannot be used (" + writeProblem + "); it was left untouched");
    } else if (a.readOnly) {
        writeProblem = "it is read-only";
    }

    if (a.readOnly) {
        std::string error;
        sqlite3* copy = copyToMemory(a.db, error);
        sqlite3_close_v2(a.db);
        if (copy == nullptr)
            return inMemory("it cannot be written (" + writeProblem + ") and could not be copied into memory (" + error + ")");
        log.error(file + " cannot be written (" + writeProblem +
                  "): its values were loaded, but changes will not be saved this session");
        return {copy, false};
    }
    setDurability(a.db, file, log);
    return {a.db, true};
}

}  // namespace rt::store_file
