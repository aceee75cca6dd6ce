/*
 * Checks how log text is escaped and cut, and how entries reach sinks and standard error. Escaping
 * is compared directly; the other tests create a CapturedLog first, log through the static
 * functions and read the entries back from it. Sinks and the standard error settings belong to Log
 * itself rather than to an object, so a test that adds a sink or changes a setting undoes it
 * before it ends.
 */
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
        // A std::string rather than a char pointer, so that a case can hold a NUL. The one with an
        // explicit length has 4 + 5 + 4 = 13 bytes; its literal is split because \x takes every
        // hex digit that follows, and \x07esc would swallow the e.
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
        {"emoji \xf0\x9f\x98\x80 family \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9",
         "emoji \xf0\x9f\x98\x80 family \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9"},  // joiner stays
        {"\xef\xbf\xbd\xf4\x8f\xbf\xbf", "\xef\xbf\xbd\xf4\x8f\xbf\xbf"},  // U+FFFD and U+10FFFF are UTF-8
        // Bytes that are not UTF-8 become \xHH, one escape per byte.
        {"answer \x8b\xff\x08", "answer \\x8b\\xff\\x08"},
        {"cut\xc2", "cut\\xc2"},
        {"cut\xe6\x97", "cut\\xe6\\x97"},
        {"\xe6\x97x", "\\xe6\\x97x"},
        {"overlong \xc0\xaf \xe0\x80\xaf \xf0\x80\x80\xaf",
         "overlong \\xc0\\xaf \\xe0\\x80\\xaf \\xf0\\x80\\x80\\xaf"},
        {"surrogate \xed\xa0\x80 past \xf4\x90\x80\x80 \xf8",
         "surrogate \\xed\\xa0\\x80 past \\xf4\\x90\\x80\\x80 \\xf8"},
        // Text that would be shown reordered after it.
        {"bidi \xe2\x80\xae|\xe2\x81\xa6", "bidi \\u202e|\\u2066"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::Escape(c.text), c.escaped) << c.escaped;
    }
}

TEST(LogTest, LongMessagesAndContextsAreCutBetweenCharactersWithTheCutNoted) {
    const Testing::CapturedLog log;
    const std::string limit(Log::kMaximumMessageBytes, 'a');
    std::string escapedAnswer;
    // One bad byte becomes four characters, so a quarter of the limit in escapes fills it exactly.
    for (std::size_t i = 0; i < Log::kMaximumMessageBytes / 4; ++i) {
        escapedAnswer += "\\x8b";
    }
    const struct {
        std::string text;
        // The note is added beyond the limit and counts source bytes, not escaped ones. With a
        // limit of 4096, 104096 bytes of 0x8b fill it with 1024 escapes and leave 103072.
        std::string logged;
    } cases[] = {
        {limit, limit},
        {limit + "b", limit + " [1 more bytes cut]"},
        // 4 KiB of a hostile answer's bytes as escapes, and how much was left out.
        {std::string(Log::kMaximumMessageBytes + 100000, '\x8b'),
         escapedAnswer + " [" + std::to_string(Log::kMaximumMessageBytes * 3 / 4 + 100000) +
             " more bytes cut]"},
        // A character or an escape that would cross the limit is not split.
        {std::string(Log::kMaximumMessageBytes - 1, 'a') + "\xe6\x97\xa5",
         std::string(Log::kMaximumMessageBytes - 1, 'a') + " [3 more bytes cut]"},
        {std::string(Log::kMaximumMessageBytes - 2, 'a') + "\n",
         std::string(Log::kMaximumMessageBytes - 2, 'a') + "\\n"},
        {std::string(Log::kMaximumMessageBytes - 1, 'a') + "\n",
         std::string(Log::kMaximumMessageBytes - 1, 'a') + " [1 more bytes cut]"},
    };
    for (const auto& c : cases) {
        Log::Error(c.text, c.text);
        // back() on an empty vector is undefined, so the test must stop here if nothing arrived.
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().message, c.logged) << c.text.size();
        EXPECT_EQ(log.Entries().back().context, c.logged) << c.text.size();
    }
}

TEST(LogTest, SinksReceiveLevelEscapedMessageAndContext) {
    const Testing::CapturedLog log;
    Log::Info("loaded\nscene", "Level 1");
    Log::Error("failed", "save.bin\r");
    Log::Write(LogLevel::Info, "plain");

    const auto& entries = log.Entries();
    // Fatal, because the indexing below needs all three entries.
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
    // Added ahead of the listening sink, so an exception that ended delivery in that order would
    // leave `heard` empty.
    const Log::SinkId throwing =
        Log::AddSink([](const LogEntry&) { throw std::runtime_error("sink broke"); });
    // The lambda refers to a local, so this sink must be removed before `heard` goes out of scope.
    const Log::SinkId listening =
        Log::AddSink([&](const LogEntry& entry) { heard.push_back(entry.message); });
    Log::Info("first");
    Log::RemoveSink(listening);
    Log::Info("second");
    Log::RemoveSink(throwing);

    EXPECT_THAT(heard, ::testing::ElementsAre("first"));
    // Both messages arrive although a sink threw on each.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(LogTest, StandardErrorPrintsFromItsLowestLevelOnAndOtherSinksHearEverything) {
    const Testing::CapturedLog log;
    Log::SetStandardErrorEnabled(true);
    // Info lies below this level and is not printed; Notice itself is.
    Log::SetStandardErrorLevel(LogLevel::Notice);
    ::testing::internal::CaptureStderr();
    Log::Info("detail");
    Log::Notice("result");
    Log::Error("broken");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Leaves the level at Info and printing off for later tests in the same process.
    Log::SetStandardErrorLevel(LogLevel::Info);
    Log::SetStandardErrorEnabled(false);
    EXPECT_EQ(printed, "[notice] result\n[error] broken\n");
    // The level filters standard error alone, so the Info entry counts here too.
    EXPECT_EQ(log.Entries().size(), 3u);
}

}  // namespace
}  // namespace Engine
