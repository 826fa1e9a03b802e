// The debug log: levels, counting, draining and the muted echo tests rely on.
#include <gtest/gtest.h>

#include "runtime/log/log.hpp"

namespace rt {
namespace {

TEST(CoreLog, KeepsMessagesWithTheirLevelUntilDrained) {
    Log log;
    log.setEcho(false);
    log.error("broken file");
    log.warning("odd value");
    log.info("loaded");
    ASSERT_EQ(log.pending().size(), 3u);
    EXPECT_EQ(log.pending()[0].level, LogLevel::Error);
    EXPECT_EQ(log.pending()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.pending()[2].message, "loaded");
    EXPECT_TRUE(log.contains("odd"));
    EXPECT_FALSE(log.contains("missing"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    auto drained = log.drain();
    EXPECT_EQ(drained.size(), 3u);
    EXPECT_TRUE(log.pending().empty());
    EXPECT_FALSE(log.contains("odd"));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "counts cover the whole run";
}

TEST(CoreLog, EchoGoesToStderrUnlessMuted) {
    Log log;
    ::testing::internal::CaptureStderr();
    log.error("first");
    log.setEcho(false);
    log.warning("second");
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[error] first\n");
    EXPECT_STREQ(Log::levelName(LogLevel::Info), "info");
}

// Code with no engine at hand (a static helper called without an object) writes to the log of
// the engine that runs, and to stderr when none does.
TEST(CoreLog, TheCurrentLogIsTheNewestLivingEnginesElseStderr) {
    Log outer, inner;
    outer.setEcho(false);
    inner.setEcho(false);
    ::testing::internal::CaptureStderr();
    Log::current().warning("nobody runs");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[warning] nobody runs"), std::string::npos);

    Log::pushCurrent(&outer);
    Log::pushCurrent(&inner);
    Log::current().info("to the newest");
    Log::popCurrent(&outer);  // engines may end out of order
    Log::current().info("still the newest");
    Log::popCurrent(&inner);
    ::testing::internal::CaptureStderr();
    Log::current().error("all gone");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[error] all gone"), std::string::npos);

    EXPECT_TRUE(inner.contains("to the newest"));
    EXPECT_TRUE(inner.contains("still the newest"));
    EXPECT_TRUE(outer.pending().empty());
    EXPECT_FALSE(inner.contains("all gone"));
}

}  // namespace
}  // namespace rt
