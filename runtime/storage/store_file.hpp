// Opening the SQLite file behind a Store: checks it, creates its table, and recovers from a
// broken or unusable file (moving it aside, or falling back to memory). Internal to the store.
#pragma once
#include <string>

#include "runtime/log/log.hpp"
#include "runtime/storage/store.hpp"

namespace rt::store_file {

// A store file holds one table:
//   prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// `type` is "int", "float" or "string"; `value` has no declared type, so SQLite keeps each value
// in its own storage class (no text-to-number coercion, floats stay IEEE doubles).

struct Opened {
    sqlite3* db = nullptr;    // null only when not even an in-memory database could be made
    bool persistent = false;  // false when the values live in memory only
};

// Never fails loudly: every problem is written to `log`.
Opened open(const std::string& path, Log& log);

// The first of "<path>.corrupt", "<path>.corrupt.1", "<path>.corrupt.2", ... not yet taken
// (neither by a file nor by its SQLite side files).
std::string asideName(const std::string& path);

}  // namespace rt::store_file
