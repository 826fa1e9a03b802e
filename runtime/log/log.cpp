#include "runtime/log/log.hpp"

#include <algorithm>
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

bool Log::contains(const std::string& fragment) const {
    for (const auto& e : pending_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::count(LogLevel level) const { return counts_[static_cast<int>(level)]; }

namespace {

std::vector<Log*>& currentLogs() {
    static std::vector<Log*> logs;
    return logs;
}

}  // namespace

Log& Log::current() {
    static Log program;  // echoes: with no engine there is nobody else to show the message
    auto& logs = currentLogs();
    return logs.empty() ? program : *logs.back();
}

void Log::pushCurrent(Log* log) {
    if (log) currentLogs().push_back(log);
}

void Log::popCurrent(Log* log) {
    auto& logs = currentLogs();
    // Engines may end in any order; only the one that ends leaves the list.
    const auto it = std::find(logs.rbegin(), logs.rend(), log);
    if (it != logs.rend()) logs.erase(std::next(it).base());
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "info";
}

}  // namespace rt
