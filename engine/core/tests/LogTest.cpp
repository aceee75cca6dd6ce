#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/CapturedLog.h"

namespace Engine {
namespace {

TEST(LogTest, EscapesControlCharactersAndKeepsOtherText) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"line\nforged", "line\\nforged"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0"
                     "bell\x07"
                     "esc\x1b",
                     13),
         "nul\\x00bell\\x07esc\\x1b"},
        {"del\x7f", "del\\x7f"},
        {"next\xc2\x85line|\xc2\x9f", "next\\u0085line|\\u009f"},
        {"sep\xe2\x80\xa8para\xe2\x80\xa9", "sep\\u2028para\\u2029"},
        {"日本語のテキスト", "日本語のテキスト"},
        {"café\xc2\xa0ñ \xe2\x80\xa6", "café\xc2\xa0ñ \xe2\x80\xa6"},  // no-break space and ellipsis stay
        {"cut\xc2", "cut\xc2"},                                        // a truncated sequence is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::Escape(c.text), c.escaped) << c.escaped;
    }
}

TEST(LogTest, SinksReceiveLevelEscapedMessageAndContext) {
    const Testing::CapturedLog log;
    Log::Info("loaded\nscene", "Level 1");
    Log::Error("failed", "save.bin\r");
    Log::Write(LogLevel::Info, "plain");

    const auto& entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].message, "loaded\\nscene");
    EXPECT_EQ(entries[0].context, "Level 1");
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    EXPECT_EQ(entries[1].message, "failed");
    EXPECT_EQ(entries[1].context, "save.bin\\r");
    EXPECT_EQ(entries[2].context, "");
}

TEST(LogTest, RemovedSinkHearsNothingMoreAndAFailingSinkStopsNoOther) {
    const Testing::CapturedLog log;
    std::vector<std::string> heard;
    const Log::SinkId throwing =
        Log::AddSink([](const LogEntry&) { throw std::runtime_error("sink broke"); });
    const Log::SinkId listening =
        Log::AddSink([&](const LogEntry& entry) { heard.push_back(entry.message); });
    Log::Info("first");
    Log::RemoveSink(listening);
    Log::Info("second");
    Log::RemoveSink(throwing);

    EXPECT_THAT(heard, ::testing::ElementsAre("first"));
    EXPECT_EQ(log.Entries().size(), 2u);
}

}  // namespace
}  // namespace Engine
