/*
 * Keeps typed preferences as rows of key, type and value in an SQLite table, through four
 * statements prepared on first use. A change is saved at once if it can be; when the database is
 * locked it is held in waiting_ or waitingDeleteAll_, and reads look there first, so callers see
 * their own changes. Held changes are tried again by later sets and deletes of a key and by
 * close(). Moving a store hands over the connection, its statements and the held changes together.
 */
#include "runtime/storage/store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

#include "runtime/log/log.hpp"
#include "runtime/storage/store_file.hpp"

namespace rt {
namespace {

// The order must match the Statement values, which index this array in statement().
constexpr const char* kSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

const char* tagOf(StoredType type) {
    switch (type) {
        case StoredType::Int: return "int";
        case StoredType::Float: return "float";
        case StoredType::String: return "string";
    }
    return "string";
}

bool isLocked(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, which is SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The busy timeout already waits for a lock; these immediate retries cover the one refusal it
// does not wait for: a snapshot that went stale between reading and writing.
constexpr int kWriteAttempts = 3;

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length comes from SQLite and not from a terminator, so text with NULs inside stays
    // whole. An SQL NULL gives a null pointer and becomes an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Keys may hold any bytes (quotes, SQL, NULs): they only ever travel as bound parameters.
int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Puts a statement back in its idle state when a call is done with it, so that it holds no
// read lock between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

Store::Store(std::string path, Log* log) : path_(std::move(path)), log_(log) {
    // The parameter `log` hides the method of the same name, hence this->. The method reads log_,
    // which the initializer list has already set.
    const auto opened = store_file::open(path_, this->log());
    db_ = opened.db;
    persistent_ = opened.persistent;
}

Store Store::inMemory(Log* log) { return Store(":memory:", log); }

Store::Store(Store&& other) noexcept
    : path_(std::move(other.path_)),
      log_(other.log_),
      db_(std::exchange(other.db_, nullptr)),
      persistent_(std::exchange(other.persistent_, false)),
      commits_(std::exchange(other.commits_, 0)),
      changeTimeoutMs_(other.changeTimeoutMs_),
      closeTimeoutMs_(other.closeTimeoutMs_),
      reportedKeys_(std::move(other.reportedKeys_)),
      waiting_(std::move(other.waiting_)),
      waitingDeleteAll_(std::exchange(other.waitingDeleteAll_, false)),
      lockReported_(std::exchange(other.lockReported_, false)) {
    // A moved-from container is valid but not surely empty; entries left behind would still count
    // as unsaved changes of the old store.
    other.waiting_.clear();
    // With its handle and statements null, the old store's destructor has nothing to finalize or
    // close, as SQLite ignores null in both calls.
    for (int i = 0; i < StatementCount; ++i) statements_[i] = std::exchange(other.statements_[i], nullptr);
}

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        // Saves and frees what this store holds before its members are overwritten; otherwise the
        // old connection and its statements would leak.
        close();
        path_ = std::move(other.path_);
        log_ = other.log_;
        db_ = std::exchange(other.db_, nullptr);
        persistent_ = std::exchange(other.persistent_, false);
        commits_ = std::exchange(other.commits_, 0);
        changeTimeoutMs_ = other.changeTimeoutMs_;
        closeTimeoutMs_ = other.closeTimeoutMs_;
        reportedKeys_ = std::move(other.reportedKeys_);
        waiting_ = std::move(other.waiting_);
        other.waiting_.clear();
        waitingDeleteAll_ = std::exchange(other.waitingDeleteAll_, false);
        lockReported_ = std::exchange(other.lockReported_, false);
        for (int i = 0; i < StatementCount; ++i) statements_[i] = std::exchange(other.statements_[i], nullptr);
    }
    return *this;
}

Store::~Store() { close(); }

// A second call does nothing, since the first leaves the handle and statements null and no change
// waiting.
void Store::close() {
    if (db_ != nullptr && unsavedChanges() > 0) {
        // Last chance for what a locked file refused: wait longer than a frame may.
        sqlite3_busy_timeout(db_, closeTimeoutMs_);
        if (!saveWaiting()) {
            // Stays empty when a delete-all is the only thing waiting; the message then leaves out
            // the list of keys.
            std::string keys;
            for (const auto& [key, row] : waiting_) keys += (keys.empty() ? "'" : ", '") + key + "'";
            log().error(describe() + " stayed locked by another program; " + std::to_string(unsavedChanges()) +
                        " change(s) could not be saved" + (keys.empty() ? "" : " (" + keys + ")"));
        }
    }
    waiting_.clear();
    waitingDeleteAll_ = false;
    for (auto& stmt : statements_) {
        // Statements go before the connection: sqlite3_close_v2 keeps a connection alive for as
        // long as one of its statements is not finalized.
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // The last connection to a WAL file folds the log back into the database and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::setLockTimeouts(int changeMs, int closeMs) {
    changeTimeoutMs_ = changeMs;
    closeTimeoutMs_ = closeMs;
    // While changes are held back the timeout stays at 0 (see noteLocked); saveWaiting applies the
    // new value once they are all through.
    if (db_ != nullptr && unsavedChanges() == 0) sqlite3_busy_timeout(db_, changeMs);
}

Log& Store::log() const { return log_ ? *log_ : Log::current(); }

std::string Store::describe() const {
    if (persistent_) return "preferences file '" + path_ + "'";
    if (path_ == ":memory:") return "in-memory preferences";
    return "in-memory preferences (standing in for '" + path_ + "')";
}

// Prepares a statement at its first use and keeps it for the connection's life. Null means that
// the reason is already in the log, so callers just give up.
sqlite3_stmt* Store::statement(Statement which) const {
    if (db_ == nullptr) {
        // Only a moved-from store, or one for which not even memory could be had.
        log().error("preferences store for '" + path_ + "' has no database; nothing can be read or saved");
        return nullptr;
    }
    if (statements_[which] == nullptr) {
        const int rc = sqlite3_prepare_v3(db_, kSql[which], -1, SQLITE_PREPARE_PERSISTENT, &statements_[which], nullptr);
        if (rc != SQLITE_OK) {
            log().error(describe() + ": could not prepare a query (" + sqlite3_errmsg(db_) + ")");
            sqlite3_finalize(statements_[which]);
            statements_[which] = nullptr;
        }
    }
    return statements_[which];
}

// A waiting entry wins over the database: it is either the new row or, when empty, a deletion.
// Without one, a waiting delete-all hides the whole table. The result has three forms: nothing for
// a missing key or a failed read (told apart by `failed`), a row with a type, and a row without a
// type when the key exists but cannot be decoded.
std::optional<Store::Row> Store::readRow(const std::string& key, bool quiet, bool* failed) const {
    if (const auto it = waiting_.find(key); it != waiting_.end()) return it->second;
    if (waitingDeleteAll_) return std::nullopt;
    sqlite3_stmt* stmt = statement(SelectRow);
    if (stmt == nullptr) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    ResetOnExit reset(stmt);
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        if (failed) *failed = true;
        if (!quiet) log().error(describe() + ": could not read key '" + key + "' (" + sqlite3_errmsg(db_) + ")");
        return std::nullopt;
    }

    // Rows written by this store always decode; anything else was put there by someone else.
    Row row;
    const std::string tag = columnText(stmt, 0);
    // The type is asked before the value is read, because SQLite leaves it undefined once a read
    // has converted the column.
    const int valueType = sqlite3_column_type(stmt, 1);
    std::string problem;
    if (tag == "int") {
        // Read in 64 bits so that a stored 3000000000 reaches the range check below and is not
        // silently cut to 32 bits.
        const std::int64_t v = sqlite3_column_int64(stmt, 1);
        if (valueType != SQLITE_INTEGER) {
            problem = "its int value is not an integer";
        } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            problem = "its int value " + std::to_string(v) + " is out of range";
        } else {
            row.type = StoredType::Int;
            row.integer = v;
        }
    } else if (tag == "float") {
        if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL) {
            row.type = StoredType::Float;
            // SQLite stores NaN as NULL.
            row.real = valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(stmt, 1);
        } else {
            problem = "its float value is not a number";
        }
    } else if (tag == "string") {
        if (valueType == SQLITE_TEXT) {
            row.type = StoredType::String;
            row.text = columnText(stmt, 1);
        } else {
            problem = "its string value is not text";
        }
    } else {
        problem = "its type '" + tag + "' is not one of 'int', 'float', 'string'";
    }
    // insert().second is true only the first time, so a bad key read every frame is reported once,
    // until a set or delete clears the mark. Quiet reads stop at the first test and do not use up
    // that one report.
    if (!quiet && !problem.empty() && reportedKeys_.insert(key).second)
        log().warning(describe() + ": key '" + key + "' cannot be read (" + problem + "); the default is used instead");
    return row;
}

// Steps a bound statement and sorts the result into done, locked or failed. `rc` is the result of
// the binding: if that went wrong the loop is skipped and the error is reported here, so callers
// need no check of their own.
Store::Outcome Store::run(sqlite3_stmt* stmt, int rc, const char* action, const std::string* key) {
    for (int attempt = 1; rc == SQLITE_OK; ++attempt) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            ++commits_;
            return Outcome::Done;
        }
        // The extended code is asked of the connection because the step may return the plain
        // SQLITE_BUSY. Anything but a stale snapshot, or a third stale one, leaves the loop with
        // the error in rc.
        if (sqlite3_extended_errcode(db_) != SQLITE_BUSY_SNAPSHOT || attempt == kWriteAttempts) break;
        // The reset ends the failed attempt, so that the next step starts on a fresh snapshot.
        // Bindings survive a reset and need not be set again.
        sqlite3_reset(stmt);
        rc = SQLITE_OK;
    }
    if (isLocked(rc)) return Outcome::Locked;
    const std::string what = key ? std::string(action) + " key '" + *key + "'" : std::string(action);
    log().error(describe() + ": could not " + what + " (" + sqlite3_errmsg(db_) + ")");
    return Outcome::Failed;
}

Store::Outcome Store::writeRow(const std::string& key, const Row& row) {
    sqlite3_stmt* stmt = statement(Upsert);
    if (stmt == nullptr) return Outcome::Failed;
    ResetOnExit reset(stmt);
    int rc = bindText(stmt, 1, key);
    // The tags are string literals that outlive the statement, so SQLite needs no copy. The row
    // must have a type here, as it is dereferenced unchecked.
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, tagOf(*row.type), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        switch (*row.type) {
            case StoredType::Int: rc = sqlite3_bind_int64(stmt, 3, row.integer); break;
            // Every float is exactly a double, so the value comes back bit for bit (NaN becomes
            // NULL, which reads back as NaN).
            case StoredType::Float: rc = sqlite3_bind_double(stmt, 3, row.real); break;
            case StoredType::String: rc = bindText(stmt, 3, row.text); break;
        }
    }
    return run(stmt, rc, "save", &key);
}

// A null key deletes every row; the statement, the binding and the wording of the log all follow
// from that.
Store::Outcome Store::eraseRow(const std::string* key) {
    sqlite3_stmt* stmt = statement(key ? DeleteOne : DeleteEvery);
    if (stmt == nullptr) return Outcome::Failed;
    ResetOnExit reset(stmt);
    return run(stmt, key ? bindText(stmt, 1, *key) : SQLITE_OK, key ? "delete" : "delete all keys", key);
}

// Stops at the first locked change and keeps it and the rest for later. True means that nothing
// waits any more, not that everything was saved: changes that failed for another reason are
// dropped.
bool Store::saveWaiting() {
    // The delete-all goes first because the entries in waiting_ are newer than it. After
    // deleteAll() and then setInt("a", 1), the other order would wipe "a" again.
    if (waitingDeleteAll_) {
        if (eraseRow(nullptr) == Outcome::Locked) return false;
        waitingDeleteAll_ = false;
    }
    while (!waiting_.empty()) {
        auto it = waiting_.begin();
        const Outcome out = it->second ? writeRow(it->first, *it->second) : eraseRow(&it->first);
        if (out == Outcome::Locked) return false;
        waiting_.erase(it);  // saved, or failed for good (and reported)
    }
    // lockReported_ also tells that noteLocked has set the timeout to 0, so the normal one is put
    // back here.
    if (lockReported_) sqlite3_busy_timeout(db_, changeTimeoutMs_);
    lockReported_ = false;
    return true;
}

void Store::noteLocked() {
    // The first refused change waited the full lock timeout; while changes are held back, later
    // ones try once without waiting, so that a long lock does not stall every frame that saves.
    sqlite3_busy_timeout(db_, 0);
    // One warning covers a whole spell of locking; saveWaiting clears the flag, so the next spell
    // is reported anew.
    if (lockReported_) return;
    lockReported_ = true;
    log().warning(describe() + " is locked by another program (" + sqlite3_errmsg(db_) +
                  "); changes are kept and saved as soon as it is free");
}

void Store::put(const std::string& key, Row row) {
    if (db_ == nullptr) {
        statement(Upsert);  // says why nothing can be saved
        return;
    }
    // The new value replaces whatever could not be read, so a bad row found under this key later
    // deserves its own warning.
    reportedKeys_.erase(key);
    // Older changes must get through first. If they are still locked, this one is not tried at all
    // and joins them below.
    if (unsavedChanges() == 0 || saveWaiting()) {
        bool failed = false;
        // A value that is already stored costs a read and no write. A failed read does not show
        // what is held, so the write is tried anyway.
        const auto held = readRow(key, true, &failed);
        if (!failed && sameValue(held, row)) return;
        // A write that failed for a reason other than a lock also ends here: it has been logged
        // and is not tried again.
        if (writeRow(key, row) != Outcome::Locked) return;
    }
    // Later changes queue behind earlier ones, so the file never sees them out of order.
    waiting_[key] = std::move(row);
    noteLocked();
}

void Store::remove(const std::string& key) {
    if (db_ == nullptr) {
        statement(DeleteOne);
        return;
    }
    reportedKeys_.erase(key);
    if (unsavedChanges() == 0 || saveWaiting()) {
        bool failed = false;
        // A row that cannot be decoded still counts as present and gets deleted. A failed read is
        // not taken as proof that the key is missing.
        if (!readRow(key, true, &failed) && !failed) return;  // nothing to delete
        if (eraseRow(&key) != Outcome::Locked) return;
    }
    // The empty entry marks a deletion: readRow answers that the key is gone, and saveWaiting
    // erases the row later.
    waiting_[key] = std::nullopt;
    noteLocked();
}

void Store::setInt(const std::string& key, int value) {
    Row row;
    row.type = StoredType::Int;
    row.integer = value;
    put(key, std::move(row));
}

void Store::setFloat(const std::string& key, float value) {
    Row row;
    row.type = StoredType::Float;
    row.real = static_cast<double>(value);
    put(key, std::move(row));
}

void Store::setString(const std::string& key, const std::string& value) {
    Row row;
    row.type = StoredType::String;
    row.text = value;
    put(key, std::move(row));
}

int Store::getInt(const std::string& key, int def) const {
    const auto row = readRow(key);
    // Types are not converted: a key set with setFloat gives `def` here. The cast loses nothing,
    // as readRow refuses stored integers outside the range of int.
    return row && row->type == StoredType::Int ? static_cast<int>(row->integer) : def;
}

float Store::getFloat(const std::string& key, float def) const {
    const auto row = readRow(key);
    return row && row->type == StoredType::Float ? static_cast<float>(row->real) : def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    auto row = readRow(key);
    // `row` is not const so that the text can be moved out of this local copy.
    return row && row->type == StoredType::String ? std::move(row->text) : def;
}

std::optional<StoredType> Store::typeOf(const std::string& key) const {
    const auto row = readRow(key);
    // Nothing is returned both for a missing key and for a row that cannot be decoded; hasKey
    // tells them apart, being true for the second.
    return row ? row->type : std::nullopt;
}

bool Store::hasKey(const std::string& key) const { return readRow(key).has_value(); }

void Store::deleteKey(const std::string& key) { remove(key); }

void Store::deleteAll() {
    if (db_ == nullptr) {
        statement(DeleteEvery);
        return;
    }
    reportedKeys_.clear();
    // Whatever was waiting is deleted too.
    waiting_.clear();
    waitingDeleteAll_ = false;
    // Tried directly, without saveWaiting, since this deletion makes the changes dropped above
    // pointless.
    if (eraseRow(nullptr) != Outcome::Locked) return;
    // From here readRow treats the table as empty, and later sets are held in waiting_ on top of
    // the deletion.
    waitingDeleteAll_ = true;
    noteLocked();
}

bool Store::sameValue(const std::optional<Row>& held, const Row& wanted) {
    // A held row without a type never matches, so setting a value over an unreadable row does
    // write.
    if (!held || held->type != wanted.type) return false;
    switch (*wanted.type) {
        case StoredType::Int: return held->integer == wanted.integer;
        case StoredType::Float:
            // Bit for bit, so that -0 replaces 0; every NaN reads back as the same NaN.
            if (std::isnan(held->real) && std::isnan(wanted.real)) return true;
            return std::bit_cast<std::uint64_t>(held->real) == std::bit_cast<std::uint64_t>(wanted.real);
        case StoredType::String: return held->text == wanted.text;
    }
    return false;
}

// Tries XDG_DATA_HOME, then HOME, then the working folder; an empty variable counts as unset. With
// only HOME=/home/u set, the result is /home/u/.local/share/platformer/prefs.sqlite.
std::string Store::defaultPath() {
    namespace fs = std::filesystem;
    // Relative XDG paths are invalid and must be ignored: they would depend on the working folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "platformer" / "prefs.sqlite").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "platformer" / "prefs.sqlite").string();
    return "./prefs.sqlite";
}

}  // namespace rt
