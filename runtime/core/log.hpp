// The debug log: error, warning and information messages, written to stderr and kept for
// whoever drains them (tests and the scenario runner's `log` command).
#pragma once
#include <string>
#include <vector>

namespace rt {

enum class LogLevel { Error, Warning, Info };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    void error(const std::string& message) { write(LogLevel::Error, message); }
    void warning(const std::string& message) { write(LogLevel::Warning, message); }
    void info(const std::string& message) { write(LogLevel::Info, message); }
    void write(LogLevel level, const std::string& message);

    // Messages also go to stderr unless muted (tests keep their output clean).
    void setEcho(bool echo) { echo_ = echo; }
    // Messages since the last drain, oldest first; the buffer is emptied.
    std::vector<LogEntry> drain();
    // Every message kept since the last drain, without emptying.
    const std::vector<LogEntry>& pending() const { return pending_; }
    bool contains(const std::string& fragment) const;
    int count(LogLevel level) const;

    static const char* levelName(LogLevel level);

private:
    bool echo_ = true;
    std::vector<LogEntry> pending_;
    int counts_[3] = {0, 0, 0};
};

}  // namespace rt
