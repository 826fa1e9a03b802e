#include "runtime/storage/store.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

#include "runtime/storage/store_file.hpp"

namespace rt {
namespace {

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

const char* levelName(StoreMessageLevel level) {
    switch (level) {
        case StoreMessageLevel::Error: return "error";
        case StoreMessageLevel::Warning: return "warning";
        case StoreMessageLevel::Info: return "info";
    }
    return "error";
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Keys may hold any bytes (quotes, SQL, NULs): they only ever travel as bound parameters.
int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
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

Store::Store(std::string path, Reporter report) : path_(std::move(path)), report_(std::move(report)) {
    const auto opened = store_file::open(path_, [this](StoreMessageLevel level, const std::string& message) {
        this->report(level, message);
    });
    db_ = opened.db;
    persistent_ = opened.persistent;
}

Store Store::inMemory(Reporter report) { return Store(":memory:", std::move(report)); }

Store::Store(Store&& other) noexcept
    : path_(std::move(other.path_)),
      report_(std::move(other.report_)),
      db_(std::exchange(other.db_, nullptr)),
      persistent_(std::exchange(other.persistent_, false)),
      reportedKeys_(std::move(other.reportedKeys_)) {
    for (int i = 0; i < StatementCount; ++i) statements_[i] = std::exchange(other.statements_[i], nullptr);
}

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        report_ = std::move(other.report_);
        db_ = std::exchange(other.db_, nullptr);
        persistent_ = std::exchange(other.persistent_, false);
        reportedKeys_ = std::move(other.reportedKeys_);
        for (int i = 0; i < StatementCount; ++i) statements_[i] = std::exchange(other.statements_[i], nullptr);
    }
    return *this;
}

Store::~Store() { close(); }

void Store::close() {
    for (auto& stmt : statements_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // The last connection to a WAL file folds the log back into the database and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::report(StoreMessageLevel level, const std::string& message) const {
    if (report_) report_(level, message);
    else std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

std::string Store::describe() const {
    if (persistent_) return "preferences file '" + path_ + "'";
    if (path_ == ":memory:") return "in-memory preferences";
    return "in-memory preferences (standing in for '" + path_ + "')";
}

sqlite3_stmt* Store::statement(Statement which) const {
    if (db_ == nullptr) {
        // Only a moved-from store, or one for which not even memory could be had.
        report(StoreMessageLevel::Error, "preferences store for '" + path_ + "' has no database; nothing can be read or saved");
        return nullptr;
    }
    if (statements_[which] == nullptr) {
        const int rc = sqlite3_prepare_v3(db_, kSql[which], -1, SQLITE_PREPARE_PERSISTENT, &statements_[which], nullptr);
        if (rc != SQLITE_OK) {
            report(StoreMessageLevel::Error, describe() + ": could not prepare a query (" + sqlite3_errmsg(db_) + ")");
            sqlite3_finalize(statements_[which]);
            statements_[which] = nullptr;
        }
    }
    return statements_[which];
}

std::optional<Store::Row> Store::readRow(const std::string& key) const {
    sqlite3_stmt* stmt = statement(SelectRow);
    if (stmt == nullptr) return std::nullopt;
    ResetOnExit reset(stmt);
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        report(StoreMessageLevel::Error,
               describe() + ": could not read key '" + key + "' (" + sqlite3_errmsg(db_) + ")");
        return std::nullopt;
    }

    // Rows written by this store always decode; anything else was put there by someone else.
    Row row;
    const std::string tag = columnText(stmt, 0);
    const int valueType = sqlite3_column_type(stmt, 1);
    std::string problem;
    if (tag == "int") {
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
    if (!problem.empty() && reportedKeys_.insert(key).second)
        report(StoreMessageLevel::Warning,
               describe() + ": key '" + key + "' cannot be read (" + problem + "); the default is used instead");
    return row;
}

void Store::finish(sqlite3_stmt* stmt, int rc, const char* action, const std::string* key) {
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return;
    const std::string what = key ? std::string(action) + " key '" + *key + "'" : std::string(action);
    report(StoreMessageLevel::Error, describe() + ": could not " + what + " (" + sqlite3_errmsg(db_) + ")");
}

void Store::setInt(const std::string& key, int value) {
    sqlite3_stmt* stmt = statement(Upsert);
    if (stmt == nullptr) return;
    ResetOnExit reset(stmt);
    reportedKeys_.erase(key);
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, tagOf(StoredType::Int), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, value);
    finish(stmt, rc, "save", &key);
}

void Store::setFloat(const std::string& key, float value) {
    sqlite3_stmt* stmt = statement(Upsert);
    if (stmt == nullptr) return;
    ResetOnExit reset(stmt);
    reportedKeys_.erase(key);
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, tagOf(StoredType::Float), -1, SQLITE_STATIC);
    // Every float is exactly a double, so the value comes back bit for bit (NaN becomes NULL,
    // which reads back as NaN).
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(value));
    finish(stmt, rc, "save", &key);
}

void Store::setString(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = statement(Upsert);
    if (stmt == nullptr) return;
    ResetOnExit reset(stmt);
    reportedKeys_.erase(key);
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, tagOf(StoredType::String), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindText(stmt, 3, value);
    finish(stmt, rc, "save", &key);
}

int Store::getInt(const std::string& key, int def) const {
    const auto row = readRow(key);
    return row && row->type == StoredType::Int ? static_cast<int>(row->integer) : def;
}

float Store::getFloat(const std::string& key, float def) const {
    const auto row = readRow(key);
    return row && row->type == StoredType::Float ? static_cast<float>(row->real) : def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    auto row = readRow(key);
    return row && row->type == StoredType::String ? std::move(row->text) : def;
}

std::optional<StoredType> Store::typeOf(const std::string& key) const {
    const auto row = readRow(key);
    return row ? row->type : std::nullopt;
}

bool Store::hasKey(const std::string& key) const { return readRow(key).has_value(); }

void Store::deleteKey(const std::string& key) {
    sqlite3_stmt* stmt = statement(DeleteOne);
    if (stmt == nullptr) return;
    ResetOnExit reset(stmt);
    reportedKeys_.erase(key);
    finish(stmt, bindText(stmt, 1, key), "delete", &key);
}

void Store::deleteAll() {
    sqlite3_stmt* stmt = statement(DeleteEvery);
    if (stmt == nullptr) return;
    ResetOnExit reset(stmt);
    reportedKeys_.clear();
    finish(stmt, SQLITE_OK, "delete all keys", nullptr);
}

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
