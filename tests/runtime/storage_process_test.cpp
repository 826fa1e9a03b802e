// The store against other processes: copies of the game starting at once on a missing file, and
// a game killed outright while it saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/log/log.hpp"
#include "runtime/storage/store.hpp"

namespace fs = std::filesystem;
using rt::Store;

namespace {

class StoreProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("store_process_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Reads exactly `size` bytes unless the writer is gone; returns how many came.
std::size_t readFull(int fd, void* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, static_cast<char*>(data) + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void writeFull(int fd, const void* data, std::size_t size) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t n = ::write(fd, static_cast<const char*>(data) + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);
        put += static_cast<std::size_t>(n);
    }
}

struct FileCheck {
    std::string integrity;
    long long counter = -1;  // -1: absent
    std::string text;
};

// Read with SQLite directly, so that the check does not depend on the code under test.
FileCheck inspect(const fs::path& file) {
    FileCheck out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
        out.integrity = std::string("check failed: ") + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key IN ('counter', 'text')", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (key == "counter") out.counter = sqlite3_column_int64(stmt, 1);
            else out.text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Copies of the game started together on a missing file must each end up saving to the one
// file: none may find the table half made, take the other's lock for a broken file, or lose a
// change to the lock.
TEST_F(StoreProcessTest, CopiesStartingAtOnceOnAMissingFileAllSave) {
    constexpr int kRounds = 25;
    constexpr int kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path file = dir_ / ("round" + std::to_string(round)) / "prefs.sqlite";
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(gate[1]);
                char c;
                (void)::read(gate[0], &c, 1);  // all start when the gate closes
                rt::Log log;
                log.setEcho(false);
                int status = 0;
                {
                    Store store(file.string(), &log);
                    if (!store.isPersistent()) status = 1;
                    for (int i = 1; i <= 5; ++i) store.setInt("copy" + std::to_string(copy), i);
                    if (store.unsavedChanges() != 0) status = 2;
                }
                if (log.count(rt::LogLevel::Error) + log.count(rt::LogLevel::Warning) > 0) {
                    for (const auto& e : log.pending()) std::fprintf(stderr, "copy %d: %s\n", copy, e.message.c_str());
                    status = status ? status : 4;
                }
                ::_exit(status);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        }
        rt::Log log;
        log.setEcho(false);
        Store store(file.string(), &log);
        for (int copy = 0; copy < kCopies; ++copy) EXPECT_EQ(store.getInt("copy" + std::to_string(copy)), 5);
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
        if (HasFailure()) break;
    }
}

// A game killed outright (kill -9, power cut of the process) at any moment keeps a sound file
// that holds at least every value it was told is saved.
TEST_F(StoreProcessTest, KilledWhileSavingLosesNothingReported) {
    constexpr int kKills = 30;
    const fs::path file = dir_ / "prefs.sqlite";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> lifeUs(0, 20000);
    long long reported = 0;  // highest counter a writer said was saved
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(channel[0]);
            rt::Log log;
            log.setEcho(false);
            Store store(file.string(), &log);
            if (!store.isPersistent()) ::_exit(1);
            for (long long n = store.getInt("counter", 0) + 1;; ++n) {
                // Two keys, so that a kill between them shows whether each commit stands alone.
                store.setInt("counter", static_cast<int>(n));
                store.setString("text", "value " + std::to_string(n) + ";" + std::string(n % 50, '.'));
                writeFull(channel[1], &n, sizeof n);  // both are saved: say so
            }
        }
        ::close(channel[1]);
        long long n = 0;
        // Every other kill waits for a first save, so that half of them surely land among the
        // saves however slow the machine; the others may also land while the file is opened.
        if (kill % 2 == 0) {
            ASSERT_EQ(readFull(channel[0], &n, sizeof n), sizeof n) << "the writer saved nothing";
            reported = std::max(reported, n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifeUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with status " << status;
        while (readFull(channel[0], &n, sizeof n) == sizeof n) reported = std::max(reported, n);
        ::close(channel[0]);

        const FileCheck check = inspect(file);
        ASSERT_EQ(check.integrity, "ok");
        if (reported > 0) {
            ASSERT_GE(check.counter, reported);
            // The text is saved after the counter, so it holds a value between the last reported
            // and the counter (a kill between the two saves leaves it behind).
            long long text = -1;
            std::sscanf(check.text.c_str(), "value %lld;", &text);
            ASSERT_GE(text, reported) << "text '" << check.text << "'";
            ASSERT_LE(text, check.counter) << "text '" << check.text << "'";
        }
        ASSERT_FALSE(fs::exists(file.string() + ".corrupt"));
    }
    rt::Log log;
    log.setEcho(false);
    Store store(file.string(), &log);
    EXPECT_GE(store.getInt("counter"), reported);
    EXPECT_TRUE(log.pending().empty());
}

}  // namespace
