/*
 * Drives the settings store through its public interface, with files in a temporary folder. A
 * typical test writes through one Settings, closes it by ending its scope, and reads the same path
 * through another; the captured log tells whether the store reported anything. The fixture gives
 * each of its tests its own log capture and folder, while the death test stands apart from it and
 * leaves the writing to a child process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "engine/testing/CapturedLog.h"
#include "engine/testing/TemporaryFolder.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// opened next sees all the bytes.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites bytes of a file in place.
void Patch(const std::filesystem::path& file, std::streamoff offset, const std::string& bytes) {
    // Opening for both input and output keeps the existing content; output alone would empty the
    // file first. The file must exist, as this mode does not create it.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(offset);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the moved-aside copies of `file`.
std::vector<std::string> CorruptCopies(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The live "settings.db" lacks the ".corrupt-" part and is left out. The names come
        // in the folder's own order, which is unspecified.
        if (name.rfind(file.filename().string() + ".corrupt-", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// No test creates the "prefs" folder, so the checks for a persistent store also require that
// opening creates it. `folder_` must stay above `file_`, whose initialiser uses it.
class SettingsTest : public ::testing::Test {
protected:
    Testing::CapturedLog log_;
    Testing::TemporaryFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs" / "settings.db";
};

TEST_F(SettingsTest, EachKeyHoldsOneTypedValueAndOtherTypesReadAsFallback) {
    Settings settings(file_);
    EXPECT_EQ(settings.File(), file_);
    EXPECT_TRUE(settings.IsPersistent());
    settings.SetInt("Coins", 250);
    settings.SetFloat("volume", 0.1f);
    settings.SetString("name", "日本語");

    EXPECT_EQ(settings.GetInt("Coins"), 250);
    // Exact equality is intended: the float has to come back unrounded, which a detour through
    // short decimal text could spoil.
    EXPECT_EQ(settings.GetFloat("volume"), 0.1f);
    EXPECT_EQ(settings.GetString("name"), "日本語");
    // The fallbacks differ from what a conversion would give: 250 read as a float would be 250,
    // not -1, and 0.1 read as an int would be 0, not -1.
    EXPECT_EQ(settings.GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetString("Coins", "none"), "none");
    EXPECT_EQ(settings.GetInt("volume", -1), -1);
    EXPECT_EQ(settings.GetInt("name", -1), -1);
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_EQ(settings.GetString("missing"), "");

    // Setting another type replaces the value and its type.
    settings.SetString("Coins", "many");
    EXPECT_EQ(settings.GetInt("Coins", -1), -1);
    EXPECT_EQ(settings.GetString("Coins"), "many");

    // Extremes, an empty key and text with a NUL inside.
    settings.SetInt("min", std::numeric_limits<int32_t>::min());
    settings.SetInt("max", std::numeric_limits<int32_t>::max());
    // SQLite turns a NaN bound as a double into NULL, so this value checks more than an ordinary
    // float does.
    settings.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // The length 3 is needed: without it the string would end at the NUL and hold just "a".
    settings.SetString("", std::string("a\0b", 3));
    EXPECT_EQ(settings.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(settings.GetInt("max"), std::numeric_limits<int32_t>::max());
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(settings.GetFloat("nan")));
    EXPECT_EQ(settings.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings.GetString(""), std::string("a\0b", 3));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsTest, HasKeyDeleteKeyAndDeleteAll) {
    Settings settings(file_);
    settings.SetInt("a", 1);
    // An empty string is a stored value like any other, so the key has to exist afterwards.
    settings.SetString("b", "");
    EXPECT_TRUE(settings.HasKey("a"));
    EXPECT_TRUE(settings.HasKey("b"));
    EXPECT_FALSE(settings.HasKey("c"));

    settings.DeleteKey("a");
    // Deleting a key that was never set must do nothing, and the last check wants no error logged
    // for it.
    settings.DeleteKey("c");
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(settings.GetInt("a", 5), 5);
    EXPECT_TRUE(settings.HasKey("b"));

    settings.SetFloat("d", 1.5f);
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("b"));
    EXPECT_FALSE(settings.HasKey("d"));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsTest, ValuesSurviveClosingAndReopening) {
    {
        Settings settings(file_);
        settings.SetInt("tries_level3", 4);
        settings.SetFloat("music", 0.75f);
        settings.SetString("language", "ja");
        // Set and deleted in the same session, so the reopened store shows that deletions reach
        // the file too.
        settings.SetInt("gone", 1);
        settings.DeleteKey("gone");
    }
    const Settings reopened(file_);
    EXPECT_EQ(reopened.GetInt("tries_level3"), 4);
    EXPECT_EQ(reopened.GetFloat("music"), 0.75f);
    EXPECT_EQ(reopened.GetString("language"), "ja");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsTest, UnreadableStoreIsMovedAsideAndReplacedByAnEmptyOne) {
    // The cases damage different layers. The first replaces the whole file. The second, with
    // SQLite's default 4096-byte pages, overwrites page 2 and leaves the header in page 1 intact,
    // so a look at the header would not find it. The third changes only the application id, which
    // SQLite keeps at offset 68, in a file that is otherwise sound.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"garbage bytes",
         [](const auto& file) { WriteFile(file, std::string(3000, '\x5a') + "not a database"); }},
        {"damaged table page", [](const auto& file) { Patch(file, 4096, std::string(4096, '\xff')); }},
        {"another application's file", [](const auto& file) { Patch(file, 68, "\x01\x02\x03\x04"); }},
    };
    // The passes share one path: each starts on the store that replaced the damaged one before it,
    // and the moved-aside copies add up, so pass `i` ends with i + 1 of them.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        {
            Settings settings(file_);
            settings.SetInt("Coins", 99);
        }
        // The inner scope has closed the store by now, so the damage lands in a file that no
        // connection is still using.
        cases[i].damage(file_);
        const std::string damagedBytes = ReadFile(file_);
        // Drops entries from earlier steps, so the single error expected below belongs to this
        // opening.
        log_.Clear();

        Settings settings(file_);
        ASSERT_EQ(log_.Errors().size(), 1u);
        EXPECT_EQ(log_.Errors()[0].context, file_.string());
        EXPECT_THAT(log_.Errors()[0].message, HasSubstr("moved aside"));
        const std::vector<std::string> copies = CorruptCopies(file_);
        ASSERT_EQ(copies.size(), i + 1);
        // The UTC time has a fixed width, so the largest name is the latest. Within one second, a
        // name with a "-N" suffix sorts after the bare one.
        const std::string newest = *std::max_element(copies.begin(), copies.end());
        EXPECT_THAT(copies.front(), MatchesRegex("settings\\.db\\.corrupt-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?"));
        EXPECT_THAT(log_.Errors()[0].message, HasSubstr(newest));

        // The store starts empty and works, now and after reopening.
        EXPECT_TRUE(settings.IsPersistent());
        EXPECT_FALSE(settings.HasKey("Coins"));
        settings.SetInt("Coins", 5);
        // A second Settings opens the file while `settings` is still open, so the 5 must already
        // be committed, not held back until closing.
        EXPECT_EQ(Settings(file_).GetInt("Coins"), 5);
        EXPECT_EQ(log_.Errors().size(), 1u);
    }
}

TEST_F(SettingsTest, WhenNoFileCanBeOpenedSettingsLiveInMemory) {
    // A file where the folder should be: neither the folder nor the store can be made.
    WriteFile(folder_ / "blocker", "x");
    const std::filesystem::path file = folder_ / "blocker" / "settings.db";
    Settings settings(file);
    EXPECT_FALSE(settings.IsPersistent());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_EQ(log_.Errors()[0].context, file.string());
    EXPECT_THAT(log_.Errors()[0].message, HasSubstr("in memory"));

    settings.SetInt("Coins", 3);
    settings.SetString("language", "en");
    EXPECT_EQ(settings.GetInt("Coins"), 3);
    EXPECT_EQ(settings.GetString("language"), "en");
    // Still the one error from opening: working in memory must not log again for each change.
    EXPECT_EQ(log_.Errors().size(), 1u);
    // The file in the way must survive; the fallback may not delete it to make room.
    EXPECT_EQ(ReadFile(folder_ / "blocker"), "x");
}

TEST(SettingsDeathTest, WhatWasSetBeforeACrashIsStored) {
    const Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder / "settings.db";
    // The child process sets values and dies at once: no destructor, no close.
    EXPECT_EXIT(
        {
            Settings settings(file);
            settings.SetInt("Coins", 42);
            settings.SetString("language", "fr");
            settings.SetFloat("volume", 0.5f);
            settings.SetInt("Coins", 43);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Read in the parent process, after the child has gone. "Coins" was set twice, so 43 shows
    // that the last write counted and not just the first.
    const Settings reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins"), 43);
    EXPECT_EQ(reopened.GetString("language"), "fr");
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
}

}  // namespace
}  // namespace Engine
