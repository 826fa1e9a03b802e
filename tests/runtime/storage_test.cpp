/*
 * Exercises rt::Store, a key-value store of ints, floats and strings held in an SQLite file or in
 * memory. The fixture gives each test a fresh temporary folder and one log that its stores report
 * to, and the tests check both the values read back and the messages left in that log. Messages
 * pile up until drained, so loops that count them drain the log before each case. A store closes
 * when its scope ends or another is assigned over it, after which the test inspects or reopens the
 * file. Files in a state the store would not leave are made from raw bytes or direct SQL.
 */
#include "runtime/storage/store.hpp"

#include "runtime/log/log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using rt::Store;
using rt::StoredType;
using rt::LogLevel;

namespace {

// A file that does not exist or cannot be opened reads as an empty string rather than an error, so
// a comparison with expected bytes also fails when the file is absent.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, or creates it; the folder must already exist. Binary mode and the
// explicit size keep zero bytes and line endings exactly as given.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file directly, bypassing Store, to build files the store did not write.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the database is closed before rc
    // is asserted: a failing ASSERT returns from the function at once and would skip any cleanup
    // placed after it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A file that cannot be opened or queried gives an empty list, which a caller expecting a table
// sees as a mismatch. Opening read-only keeps the check from creating the file or changing it.
std::vector<std::string> tableNames(const fs::path& file) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // Finalizing a null statement does nothing, so this also covers a failed prepare. The
        // close below sits outside the if because SQLite can hand back a handle even when opening
        // fails, and that handle still has to be closed.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return names;
}

rt::Log quietLog() {
    rt::Log log;
    log.setEcho(false);
    return log;
}

class StoreTest : public ::testing::Test {
protected:
    // The process id and a random number together keep test processes running at the same time out
    // of each other's folders.
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() /
               ("store_test_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Only the top folder gets its permissions back here, so a test that locks a subfolder
        // must unlock it itself before it ends. The error_code overloads report failure without
        // throwing, so cleanup trouble does not turn into a test failure.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Stores go on reporting to this log after they are opened, even while being destroyed, so the
    // log must outlive them. That holds because log_ belongs to the fixture while the stores are
    // locals of the test bodies.
    rt::Log* collect() { return &log_; }
    Store open(const fs::path& file) { return Store(file.string(), collect()); }

    // Counts without draining, so the result covers everything logged since the test began or
    // since the last drain().
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& m : log_.pending()) n += m.level == level;
        return n;
    }
    // True when one message of `level` contains every fragment.
    bool said(LogLevel level, const std::vector<std::string>& fragments) const {
        // The fragments must meet in a single message: a file name in one warning and the reason
        // in another do not count. Their order within the message does not matter.
        for (const auto& m : log_.pending()) {
            if (m.level != level) continue;
            bool all = true;
            for (const auto& f : fragments) all = all && m.message.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string allMessages() const {
        std::string out;
        for (const auto& m : log_.pending()) out += m.message + "\n";
        return out;
    }

    // File permissions do not bind root, and the tests may run as root (CI does): there `body`
    // runs in a child process that gives root up for the "nobody" user, inside a test folder
    // handed to that user. Its failures are printed by the child and fail the test here.
    void asOrdinaryUser(const std::function<void()>& body) {
        if (::geteuid() != 0) {
            body();
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "no 'nobody' user to run as";
        // Only the folder itself changes owner, not what is already in it, so `body` should create
        // the files it works on.
        ASSERT_EQ(::chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        // Text still buffered at the fork would be copied into the child and printed twice, once
        // by each process.
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. Exit code 3 is kept for this step so that the parent can tell a failed
            // switch of user from failed checks, which exit with 1.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(3);
            // The child works on its own copy of the fixture, so failures and log messages
            // recorded here do not reach the parent's copy. Every check on the result therefore
            // belongs inside `body`, and only the exit code carries the outcome back. Leaving
            // through _exit keeps the child from running the parent's test teardown and exit
            // handlers.
            body();
            std::fflush(stdout);
            ::_exit(HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit code, so this must be settled before WEXITSTATUS
        // is read.
        ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child died, status " << status;
        ASSERT_NE(WEXITSTATUS(status), 3) << "could not give up root";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged child failed: see its messages above";
    }

    fs::path dir_;
    rt::Log log_ = quietLog();
};

// The defaults passed for stored values differ from those values, so a lookup that wrongly falls
// back is noticed: "empty" must give "" and not "x", which separates a held empty string from an
// absent key. Reading absent keys is normal use and must log nothing.
TEST_F(StoreTest, ValuesOfEachTypeAndDefaults) {
    Store store = Store::inMemory(collect());
    ASSERT_TRUE(store.isOpen());
    EXPECT_FALSE(store.isPersistent());

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -7), -7);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.typeOf("missing"), std::nullopt);

    store.setInt("lives", 3);
    store.setInt("min", std::numeric_limits<int>::min());
    store.setInt("max", std::numeric_limits<int>::max());
    store.setFloat("volume", 0.75f);
    store.setString("name", "Ada");
    store.setString("empty", "");
    // The explicit length of 10 counts three letters, two bytes for the accented one, the zero
    // byte and "tail". Without it the string would end at the zero byte and the test would not
    // show that such bytes are kept.
    store.setString("bytes", std::string("caf\xc3\xa9\0tail", 10));
    EXPECT_EQ(store.getInt("lives", -1), 3);
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getFloat("volume", -1), 0.75f);
    EXPECT_EQ(store.getString("name", "x"), "Ada");
    EXPECT_EQ(store.getString("empty", "x"), "");
    EXPECT_EQ(store.typeOf("empty"), StoredType::String);
    EXPECT_EQ(store.getString("bytes"), std::string("caf\xc3\xa9\0tail", 10));

    store.setInt("lives", 5);
    EXPECT_EQ(store.getInt("lives"), 5);
    EXPECT_EQ(store.typeOf("lives"), StoredType::Int);
    EXPECT_EQ(store.typeOf("volume"), StoredType::Float);
    EXPECT_EQ(store.typeOf("name"), StoredType::String);
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

// One key goes from int to string to float and back to int, and after each step the getters of the
// other types must return their default instead of converting. With 42 held, getFloat("k", 1.5f)
// gives 1.5 and not 42. A mismatch is not reported, so the log must stay empty.
TEST_F(StoreTest, TypeMismatchGivesDefaultAndSettingAnotherTypeReplaces) {
    Store store = Store::inMemory(collect());
    store.setInt("k", 42);
    EXPECT_EQ(store.getFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("k", "d"), "d");

    store.setString("k", "12");  // text that looks like a number is still text
    EXPECT_EQ(store.typeOf("k"), StoredType::String);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getFloat("k", -1), -1.0f);
    EXPECT_EQ(store.getString("k"), "12");

    store.setFloat("k", 3.0f);  // a whole-number float does not turn into an int
    EXPECT_EQ(store.typeOf("k"), StoredType::Float);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k", "d"), "d");
    EXPECT_EQ(store.getFloat("k"), 3.0f);

    store.setInt("k", 7);
    EXPECT_EQ(store.typeOf("k"), StoredType::Int);
    EXPECT_EQ(store.getFloat("k", -1), -1.0f);
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

TEST_F(StoreTest, HasDeleteAndDeleteAll) {
    Store store = open(dir_ / "prefs.sqlite");
    store.setInt("a", 1);
    store.setFloat("b", 2);
    store.setString("c", "3");
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_TRUE(store.hasKey("b"));
    EXPECT_TRUE(store.hasKey("c"));
    EXPECT_FALSE(store.hasKey("d"));

    store.deleteKey("b");
    store.deleteKey("never-set");  // deleting an absent key is not an error
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getFloat("b", 9), 9.0f);
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_TRUE(store.hasKey("c"));

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    store.setInt("a", 4);  // still usable afterwards
    EXPECT_EQ(store.getInt("a"), 4);
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

TEST_F(StoreTest, ValuesSurviveReopeningAndFoldersAreCreated) {
    // Neither "nested" nor "deeper" exists yet; opening the store has to create both.
    const fs::path file = dir_ / "nested" / "deeper" / "prefs.sqlite";
    {
        Store store = open(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.path(), file.string());
        store.setInt("level", 12);
        store.setFloat("music", 0.3f);
        store.setString("lang", "fr");
        store.setString("gone", "x");
        // The same key is written under two types before closing, so the reopened file must hold
        // one row for it, with the last type and value.
        store.setInt("retyped", 1);
        store.setString("retyped", "now text");
        store.deleteKey("gone");
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    {
        Store store = open(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("level"), 12);
        EXPECT_EQ(store.getFloat("music"), 0.3f);
        EXPECT_EQ(store.getString("lang"), "fr");
        EXPECT_FALSE(store.hasKey("gone"));
        EXPECT_EQ(store.typeOf("retyped"), StoredType::String);
        EXPECT_EQ(store.getString("retyped"), "now text");
        store.deleteAll();
    }
    // A third opening is needed because the second store deleted everything: it shows that the
    // deletion reached the file and not just that store's own view.
    Store store = open(file);
    EXPECT_FALSE(store.hasKey("level"));
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

// Nothing is held back in an open transaction: another connection sees each write as soon as
// the setter returns, which is what a crash right after it would leave on disk.
TEST_F(StoreTest, EveryWriteIsCommittedAtOnce) {
    const fs::path file = dir_ / "prefs.sqlite";
    Store writer = open(file);
    // A second store on the same file has its own connection, so it can see only what the first
    // has committed. It reads "coins" after each change, which also means that a value it has read
    // before must not be served again once the file has moved on.
    Store reader = open(file);
    writer.setInt("coins", 10);
    EXPECT_EQ(reader.getInt("coins"), 10);
    writer.setString("coins", "many");
    EXPECT_EQ(reader.getString("coins"), "many");
    writer.deleteKey("coins");
    EXPECT_FALSE(reader.hasKey("coins"));
    writer.setFloat("x", 1.25f);
    writer.deleteAll();
    EXPECT_FALSE(reader.hasKey("x"));
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

// A value written every frame (the level clock's text) must cost a sync only when it changes.
TEST_F(StoreTest, WritingTheHeldValueLeavesTheFileAlone) {
    // The two float cases below pull in opposite directions. Under == a NaN never equals itself,
    // so writing it twice would look like a change, while 0.0f equals -0.0f, so the new sign would
    // be lost. The store must treat the first as unchanged and the second as changed.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // std::function is needed here because the NaN case captures a variable, and a capturing
        // lambda does not convert to a plain function pointer.
        std::function<void(Store&)> first, second;
        bool changes;
    };
    const Case cases[] = {
        {"same int", [](Store& s) { s.setInt("k", 7); }, [](Store& s) { s.setInt("k", 7); }, false},
        {"other int", [](Store& s) { s.setInt("k", 7); }, [](Store& s) { s.setInt("k", 8); }, true},
        {"same float", [](Store& s) { s.setFloat("k", 0.25f); }, [](Store& s) { s.setFloat("k", 0.25f); }, false},
        {"zero then minus zero", [](Store& s) { s.setFloat("k", 0.0f); }, [](Store& s) { s.setFloat("k", -0.0f); }, true},
        {"NaN twice", [nan](Store& s) { s.setFloat("k", nan); }, [nan](Store& s) { s.setFloat("k", nan); }, false},
        {"same string", [](Store& s) { s.setString("k", "01:59"); }, [](Store& s) { s.setString("k", "01:59"); }, false},
        {"other string", [](Store& s) { s.setString("k", "01:59"); }, [](Store& s) { s.setString("k", "01:58"); }, true},
        {"empty string over absent", [](Store&) {}, [](Store& s) { s.setString("k", ""); }, true},
        {"same number, other type", [](Store& s) { s.setInt("k", 1); }, [](Store& s) { s.setFloat("k", 1.0f); }, true},
        {"delete of an absent key", [](Store&) {}, [](Store& s) { s.deleteKey("k"); }, false},
        {"delete of a held key", [](Store& s) { s.setInt("k", 1); }, [](Store& s) { s.deleteKey("k"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as a folder name, so each case starts from an absent file and "k"
        // is not left over from the case before.
        const fs::path file = dir_ / c.name / "prefs.sqlite";
        Store store = open(file);
        c.first(store);
        // The baseline is taken after the first action, since that may commit as well; only what
        // the second action adds is measured.
        const auto commits = store.commits();
        // New commits are appended to the write-ahead log, so its bytes show whether anything was
        // written. It has to be read while the store is open, because SQLite normally folds the
        // log into the database and removes it when the last connection closes.
        const std::string before = readBytes(file.string() + "-wal");
        c.second(store);
        EXPECT_EQ(store.commits() - commits, c.changes ? 1u : 0u);
        EXPECT_EQ(readBytes(file.string() + "-wal") != before, c.changes);
    }
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

// Another program (a second copy of the game, a save editor) may hold the file for a while: the
// change is kept, read back, and saved once the file is free, never dropped.
TEST_F(StoreTest, ChangesRefusedByALockedFileWaitAndAreSavedLater) {
    const fs::path file = dir_ / "prefs.sqlite";
    sqlite3* other = nullptr;
    auto lock = [&] {
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Other
        // connections can still read but cannot write until the COMMIT in unlock.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    auto unlock = [&] {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    };
    {
        Store store = open(file);
        store.setLockTimeouts(1000, 1000);
        store.setInt("coins", 1);
        store.setInt("gone", 1);
        lock();
        store.setInt("coins", 2);
        store.deleteKey("gone");
        store.setString("time", "00:10");
        // The three waiting changes are the new "coins", the removal of "gone" and the new "time".
        // The reads that follow must see them although the file still holds the old rows.
        EXPECT_EQ(store.unsavedChanges(), 3u);
        EXPECT_EQ(store.getInt("coins"), 2);
        EXPECT_FALSE(store.hasKey("gone"));
        EXPECT_EQ(store.getString("time"), "00:10");
        EXPECT_EQ(count(LogLevel::Warning), 1) << allMessages();  // said once, not per change
        EXPECT_TRUE(said(LogLevel::Warning, {file.string(), "locked", "saved as soon as it is free"})) << allMessages();
        unlock();
        store.setInt("lives", 5);  // the next change carries the waiting ones with it
        EXPECT_EQ(store.unsavedChanges(), 0u);

        // Once all is saved, a change waits for a short lock again instead of being held back.
        lock();
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            unlock();
        });
        store.setInt("lives", 6);
        // The join comes before anything else uses `other`, which the thread closes and resets.
        // The lock lasts about 50 ms, well within the timeout, so the change is saved directly and
        // the warning count stays at the one from the earlier lock.
        release.join();
        EXPECT_EQ(store.unsavedChanges(), 0u);
        EXPECT_EQ(count(LogLevel::Warning), 1) << allMessages();
    }
    {
        Store store = open(file);
        EXPECT_EQ(store.getInt("coins"), 2);
        EXPECT_FALSE(store.hasKey("gone"));
        EXPECT_EQ(store.getString("time"), "00:10");
        EXPECT_EQ(store.getInt("lives"), 6);
    }

    // Closing waits for the lock to go, then saves what was kept.
    {
        Store store = open(file);
        // The small first timeout makes the changes below give up while the lock is held and be
        // kept. The large second one applies to closing and leaves ample room for the 100 ms until
        // the lock is released.
        store.setLockTimeouts(20, 5000);
        lock();
        store.deleteAll();
        store.setInt("after reset", 1);
        // deleteAll counts as one waiting change however many keys it covers, and the setInt after
        // it is the second. Their order has to survive: saved the other way round, the deletion
        // would remove "after reset" too.
        EXPECT_EQ(store.unsavedChanges(), 2u);
        EXPECT_FALSE(store.hasKey("coins"));
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            unlock();
        });
        store = Store::inMemory(collect());  // closes the file store
        release.join();
    }
    {
        Store store = open(file);
        EXPECT_FALSE(store.hasKey("coins"));
        EXPECT_EQ(store.getInt("after reset"), 1);
    }
    EXPECT_EQ(count(LogLevel::Error), 0) << allMessages();

    // A lock that outlasts the close loses the kept change, and says which.
    log_.drain();
    {
        Store store = open(file);
        store.setLockTimeouts(20, 20);
        lock();
        store.setInt("lost", 1);
    }
    // The lock is released only after the scope above has closed the store, so the close itself
    // runs into it. The error is written during that close and can be looked for only from here
    // on.
    unlock();
    EXPECT_TRUE(said(LogLevel::Error, {file.string(), "could not be saved", "'lost'"})) << allMessages();
    EXPECT_FALSE(open(file).hasKey("lost"));
}

// The write-ahead log needs the file to itself for a moment; a reader that keeps it (a tool
// with the old journal open) makes the store go on without it, and say so.
TEST_F(StoreTest, AFileThatCannotTakeTheWriteAheadLogIsUsedAndSaid) {
    const fs::path file = dir_ / "prefs.sqlite";
    runSql(file, "PRAGMA journal_mode = DELETE;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                 "INSERT INTO prefs VALUES ('coins', 'int', 5);");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock; the SELECT does, and the open transaction holds that read lock
    // until COMMIT. Switching to the write-ahead log needs exclusive access, so the switch must
    // fail while reading "coins" still works.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT * FROM prefs;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Store store = open(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(said(LogLevel::Warning, {file.string(), "write-ahead log could not be turned on"})) << allMessages();
        EXPECT_EQ(count(LogLevel::Error), 0) << allMessages();
        EXPECT_EQ(store.getInt("coins"), 5);
        // The reader has to finish before the write: with the old journal, a commit cannot
        // complete while another connection holds a read lock.
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
        store.setInt("coins", 6);
        EXPECT_EQ(store.unsavedChanges(), 0u);
    }
    EXPECT_EQ(open(file).getInt("coins"), 6);
}

TEST_F(StoreTest, FloatsRoundTripExactly) {
    // Values where a detour through decimal text or a careless comparison would show. 16777217 is
    // 2^24 + 1, which a float cannot hold, so the literal itself is already 16777216; the test
    // asks for the float's bits back, not for the written digits.
    const float cases[] = {
        0.0f,
        -0.0f,
        0.1f,
        -1.0f / 3.0f,
        3.14159265f,
        16777217.0f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::nextafter(1.0f, 2.0f),
    };
    const fs::path file = dir_ / "prefs.sqlite";
    {
        Store store = open(file);
        for (std::size_t i = 0; i < std::size(cases); ++i) store.setFloat("f" + std::to_string(i), cases[i]);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // Bits are compared because == would accept 0.0f for -0.0f. The default 123.0f is not
        // among the cases, so a missing key fails too. NaN is kept out of the table and checked
        // only for being a NaN, since its exact bits are not promised.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("f" + std::to_string(i), 123.0f)),
                      std::bit_cast<std::uint32_t>(cases[i]))
                << "case " << i << " before reopening";
    }
    Store store = open(file);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("f" + std::to_string(i), 123.0f)),
                  std::bit_cast<std::uint32_t>(cases[i]))
            << "case " << i << " after reopening";
    EXPECT_EQ(store.typeOf("nan"), StoredType::Float);
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 1.0f)));
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

TEST_F(StoreTest, KeysWithQuotesAndSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "plain",
        "it's",
        "\"double\"",
        "'; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "a%",
        "",
        " ",
        "Plain",  // keys are case-sensitive
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "\xe2\x98\x83 snowman",
    };
    const fs::path file = dir_ / "prefs.sqlite";
    {
        Store store = open(file);
        // Each key gets its position plus 100, so "plain" holds 100 and "Plain" holds 110. Two
        // keys wrongly treated as one would show up as a wrong number, not just as a missing key.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
        store.deleteKey("' OR 1=1; --");
        // Taken as a pattern, "%" would match every key and empty the store. Only the key spelled
        // exactly that way may go, and the loop below expects the rest to remain.
        store.deleteKey("%");
    }
    Store store = open(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "%") {
            EXPECT_FALSE(store.hasKey(keys[i]));
            continue;
        }
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_FALSE(store.hasKey("nul"));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(tableNames(file), std::vector<std::string>{"prefs"});
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

// A file the store cannot use is renamed aside, kept byte for byte, and an empty store that
// persists normally takes its place.
TEST_F(StoreTest, BrokenFilesAreMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of these lambdas captures anything; each
        // gets the path of the file it has to build.
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) {
             std::string bytes;
             for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
             writeBytes(f, bytes);
         }},
        {"text file", [](const fs::path& f) { writeBytes(f, "volume=0.5\nlang=en\n"); }},
        {"truncated sqlite header", [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0\x10", 18)); }},
        {"another program's database",
         [](const fs::path& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);"); }},
        {"prefs table missing columns",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, val);"); }},
        {"prefs table without a unique key",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (key TEXT, type TEXT, value);"); }},
        {"prefs is a view", [](const fs::path& f) { runSql(f, "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS type, 3 AS value;"); }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // The log is declared before the store so that it is destroyed after it. The
                 // inner scope closes the store before the file is read, so that the rows are in
                 // the database file itself and not in its log.
                 rt::Log quiet = quietLog();
                 Store good(f.string(), &quiet);
                 for (int i = 0; i < 400; ++i) good.setString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = readBytes(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // With 4096-byte pages this overwrites pages two and three from the ninth byte on,
             // 8184 bytes in all. The first page, with the header and the table definition, stays
             // intact, so the file still looks like a proper store until its content is examined.
             for (std::size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = '\xA5';
             writeBytes(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.drain();
        const fs::path file = dir_ / c.name / "prefs.sqlite";
        fs::create_directories(file.parent_path());
        c.make(file);
        // Read before the store opens the file, as the reference for the copy set aside.
        const std::string original = readBytes(file);
        const fs::path aside = file.string() + ".corrupt";
        {
            Store store = open(file);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(count(LogLevel::Error), 1) << allMessages();
            EXPECT_TRUE(said(LogLevel::Error, {file.string(), aside.string()})) << allMessages();
            EXPECT_FALSE(store.hasKey("key1"));
            store.setInt("fresh", 1);
        }
        ASSERT_TRUE(fs::is_regular_file(aside));
        EXPECT_EQ(readBytes(aside), original);
        log_.drain();
        Store reopened = open(file);
        // The reopened store must find the value and log nothing, which shows that the replacement
        // is a sound file and is not moved aside in its turn.
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_TRUE(log_.pending().empty()) << allMessages();
    }
}

TEST_F(StoreTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    const fs::path file = dir_ / "prefs.sqlite";
    const std::string base = file.string() + ".corrupt";
    // The bare name and ".1" are taken by files. ".2" has no database but does have a "-wal" file,
    // and a database moved there would be paired with that foreign log. The first free name is
    // therefore ".3".
    writeBytes(base, "first");
    writeBytes(base + ".1", "second");
    writeBytes(base + ".2-wal", "side file of a third");  // a side file also claims its name
    writeBytes(file, "garbage");
    // Side files must travel with their database, not be replayed into the fresh one.
    writeBytes(file.string() + "-wal", "stale log");
    writeBytes(file.string() + "-journal", "stale journal");
    {
        Store store = open(file);
        EXPECT_TRUE(said(LogLevel::Error, {file.string(), base + ".3"})) << allMessages();
        store.setString("ok", "yes");
    }
    EXPECT_EQ(readBytes(base), "first");
    EXPECT_EQ(readBytes(base + ".1"), "second");
    EXPECT_EQ(readBytes(base + ".2-wal"), "side file of a third");
    EXPECT_EQ(readBytes(base + ".3"), "garbage");
    EXPECT_EQ(readBytes(base + ".3-wal"), "stale log");
    EXPECT_EQ(readBytes(base + ".3-journal"), "stale journal");
    // Only the journal name is checked for absence, because the replacement store uses the "-wal"
    // name for a log of its own.
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(open(file).getString("ok"), "yes");
}

// A file laid out as the store lays it out, but written by someone else, is accepted; rows it
// cannot read give the default and one warning naming the key.
TEST_F(StoreTest, ForeignRowsAreReadStrictly) {
    const fs::path file = dir_ / "prefs.sqlite";
    // The additional "note" column must not make the file count as broken. `value` has no declared
    // type, so SQLite keeps each value in the form it was written: 2 stays an integer and must
    // still read as the float 2.0, and 'abc' stays text in a row marked 'int'.
    runSql(file,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, note TEXT);"
           "INSERT INTO prefs (key, type, value) VALUES ('good', 'int', 5), ('whole', 'float', 2),"
           " ('bool', 'bool', 1), ('textint', 'int', 'abc'), ('huge', 'int', 5000000000),"
           " ('blob', 'string', x'00ff'), ('word', 'float', 'fast');");
    Store store = open(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("good"), 5);
    EXPECT_EQ(store.getFloat("whole"), 2.0f);
    EXPECT_TRUE(log_.pending().empty()) << allMessages();

    struct Bad {
        const char* key;
        const char* problem;
    };
    // The row exists, so hasKey is true, but no getter can use it. For "huge", 5000000000 exceeds
    // the int maximum of 2147483647: typeOf gives no type, the three getters give their defaults,
    // and all these calls together leave one warning.
    for (const Bad& bad : {Bad{"bool", "'bool'"}, Bad{"textint", "not an integer"}, Bad{"huge", "out of range"},
                           Bad{"blob", "not text"}, Bad{"word", "not a number"}}) {
        SCOPED_TRACE(bad.key);
        log_.drain();
        EXPECT_TRUE(store.hasKey(bad.key));
        EXPECT_EQ(store.typeOf(bad.key), std::nullopt);
        EXPECT_EQ(store.getInt(bad.key, -1), -1);
        EXPECT_EQ(store.getFloat(bad.key, -1), -1.0f);
        EXPECT_EQ(store.getString(bad.key, "d"), "d");
        EXPECT_EQ(log_.pending().size(), 1u) << allMessages();
        EXPECT_TRUE(said(LogLevel::Warning, {file.string(), std::string("'") + bad.key + "'", bad.problem}))
            << allMessages();
    }
    log_.drain();
    // The row already holds the number 1, but under the type name 'bool', so this write must not
    // be skipped as unchanged.
    store.setInt("bool", 1);  // writing the key repairs it
    EXPECT_EQ(store.getInt("bool"), 1);
    EXPECT_TRUE(log_.pending().empty()) << allMessages();
}

TEST_F(StoreTest, FallsBackToMemoryWhenNoFileCanBeUsed) {
    writeBytes(dir_ / "plainfile", "not a folder");
    const fs::path dirInTheWay = dir_ / "taken";
    // The inner folder makes the one in the way non-empty, and the check at the end shows that the
    // store neither removed it nor renamed it.
    fs::create_directories(dirInTheWay / "inside");
    struct Case {
        const char* name;
        fs::path path;
    };
    for (const Case& c : {Case{"parent is a file", dir_ / "plainfile" / "prefs.sqlite"},
                          Case{"a folder in its place", dirInTheWay}}) {
        SCOPED_TRACE(c.name);
        log_.drain();
        Store store = open(c.path);
        EXPECT_TRUE(store.isOpen());
        EXPECT_FALSE(store.isPersistent());
        // The path stays the one asked for even though the data lives in memory, so isPersistent
        // is what tells the two apart.
        EXPECT_EQ(store.path(), c.path.string());
        EXPECT_EQ(count(LogLevel::Error), 1) << allMessages();
        EXPECT_TRUE(said(LogLevel::Error, {c.path.string(), "not be saved"})) << allMessages();
        store.setInt("k", 9);  // the game keeps working for this session
        EXPECT_EQ(store.getInt("k"), 9);
    }
    EXPECT_EQ(readBytes(dir_ / "plainfile"), "not a folder");
    EXPECT_TRUE(fs::is_directory(dirInTheWay / "inside"));
}

TEST_F(StoreTest, UnwritableFileIsLoadedAndChangesStayInMemory) {
    asOrdinaryUser([&] {
        // The execute bit on a folder allows reaching the files inside it. Without the write bit
        // no file can be created there, including the journal or log that SQLite needs beside the
        // database.
        const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
        struct Case {
            const char* name;
            bool lockFile, lockFolder;
        };
        for (const Case& c : {Case{"read-only file", true, false}, Case{"read-only folder", false, true}}) {
            SCOPED_TRACE(c.name);
            log_.drain();
            const fs::path folder = dir_ / c.name;
            const fs::path file = folder / "prefs.sqlite";
            {
                Store store = open(file);
                store.setInt("level", 4);
            }
            // The file is locked only after the store that filled it has closed, so "level" is in
            // place for the second store to load.
            if (c.lockFile) fs::permissions(file, fs::perms::owner_read);
            if (c.lockFolder) fs::permissions(folder, readOnly);
            const std::string before = readBytes(file);
            {
                Store store = open(file);
                EXPECT_TRUE(store.isOpen());
                EXPECT_FALSE(store.isPersistent());
                EXPECT_EQ(count(LogLevel::Error), 1) << allMessages();
                EXPECT_TRUE(said(LogLevel::Error, {file.string(), "cannot be written", "not be saved"}))
                    << allMessages();
                EXPECT_EQ(store.getInt("level"), 4);
                store.setInt("level", 5);
                EXPECT_EQ(store.getInt("level"), 5);
            }
            // The folder needs its permissions back before the test folder can be emptied. The
            // checks that follow show that the 5 never reached the file and that a file which
            // merely cannot be written is not treated as broken.
            fs::permissions(folder, fs::perms::owner_all);
            EXPECT_EQ(readBytes(file), before);
            EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
        }
    });
}

TEST_F(StoreTest, BrokenFileInLockedFolderIsLeftUntouched) {
    asOrdinaryUser([&] {
        const fs::path folder = dir_ / "locked";
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite";
        writeBytes(file, "garbage that cannot be moved");
        // Renaming a file needs write permission on its folder, not on the file, so locking the
        // folder is what blocks the move aside. Unlike a file that is only read-only, this one has
        // no content to load, and the store starts empty in memory.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            Store store = open(file);
            EXPECT_TRUE(store.isOpen());
            EXPECT_FALSE(store.isPersistent());
            EXPECT_TRUE(said(LogLevel::Error, {file.string(), "left untouched"})) << allMessages();
            store.setInt("k", 1);
            EXPECT_EQ(store.getInt("k"), 1);
        }
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(readBytes(file), "garbage that cannot be moved");
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    });
}

TEST_F(StoreTest, MovedStoreKeepsItsDatabase) {
    const fs::path file = dir_ / "prefs.sqlite";
    Store first = open(file);
    first.setInt("a", 1);
    Store second = std::move(first);
    EXPECT_FALSE(first.isOpen());  // NOLINT(bugprone-use-after-move): a moved-from store is closed
    EXPECT_EQ(second.getInt("a"), 1);
    Store third = Store::inMemory(collect());
    // Assignment replaces the in-memory store that `third` held, so both the path and the
    // persistence must now be those of the file.
    third = std::move(second);
    EXPECT_TRUE(third.isPersistent());
    EXPECT_EQ(third.path(), file.string());
    third.setInt("b", 2);
    // `third` is still open here, so this second connection sees 2 only if the moved store really
    // writes to the file.
    EXPECT_EQ(open(file).getInt("b"), 2);
}

TEST_F(StoreTest, DefaultPathFollowsXdgThenHome) {
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            // The value is copied because the pointer from getenv may stop being valid once setenv
            // changes the variable. An unset variable leaves the optional empty, so the destructor
            // can tell it from one set to an empty string and remove it again.
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedEnv() {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    };
    // Both are saved before the loop touches the environment and restored when the test ends, so
    // later tests in this process see the original values.
    SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path: "relative/dir" and "" are both passed
    // over, and HOME "/home/p" gives "/home/p/.local/share/platformer/prefs.sqlite". When HOME is
    // unset or empty as well, the file goes in the current folder.
    const Case cases[] = {
        {"/data", "/home/p", "/data/platformer/prefs.sqlite"},
        {"", "/home/p", "/home/p/.local/share/platformer/prefs.sqlite"},
        {"relative/dir", "/home/p", "/home/p/.local/share/platformer/prefs.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/platformer/prefs.sqlite"},
        {"/data", nullptr, "/data/platformer/prefs.sqlite"},
        {nullptr, nullptr, "./prefs.sqlite"},
        {nullptr, "", "./prefs.sqlite"},
    };
    for (const Case& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(Store::defaultPath(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
