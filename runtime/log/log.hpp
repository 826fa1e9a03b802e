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

    // The log of the engine that runs now, for code with no engine at hand (a static helper
    // called without an object, a store made on its own). Each engine makes its log current for
    // its lifetime; when engines overlap, the newest one that still lives. Without any engine, a
    // log of the whole program that writes to stderr.
    static Log& current();
    // Engines call these from their constructor and destructor; `log` must outlive its turn.
    static void pushCurrent(Log* log);
    static void popCurrent(Log* log);

private:
    bool echo_ = true;
    std::vector<LogEntry> pending_;
    int counts_[3] = {0, 0, 0};
};

}  // namespace rt
