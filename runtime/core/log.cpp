/*
 * Collects log entries until they are drained and keeps a total per level. Draining empties the
 * pending list but leaves the totals, so count covers everything written so far.
 */
#include "runtime/core/log.hpp"

#include <cstdio>

namespace rt {

void Log::write(LogLevel level, const std::string& message) {
    pending_.push_back({level, message});
    ++counts_[static_cast<int>(level)];
    if (echo_) std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

std::vector<LogEntry> Log::drain() {
    std::vector<LogEntry> out;
    out.swap(pending_);
    return out;
}

// Searches only the entries written since the last drain.
bool Log::contains(const std::string& fragment) const {
    for (const auto& e : pending_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::count(LogLevel level) const { return counts_[static_cast<int>(level)]; }

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "info";
}

}  // namespace rt
