/*
 * Drives GameApplication through whole runs of levels and checks the play order, the level
 * numbers, the record of completed levels in game.bin and the signals it gives to others. A run
 * goes from GenerateLevelList to BeginLevel and then through repeated NextLevel calls, each of
 * which completes the current level and saves the record. Several tests then call LoadData, so
 * that what they count comes from disk and not from memory. The expected record bytes are built by
 * hand, which pins the file format independently of the code that writes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/text/Utf8.h"
#include "engine/crypto/Md5.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/channels/BasicEvent.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class GameApplicationTest : public ::testing::Test {
protected:
    // Creates the component on first use and then returns the same one, so state carries over
    // between calls within a test. The world owns it; app_ only points to it.
    GameApplication& App() {
        if (app_ == nullptr) {
            app_ = &world.CreateObject("GameApplication").AddComponent<GameApplication>();
        }
        return *app_;
    }
    std::vector<std::string> PlayOrderNames() {
        std::vector<std::string> names;
        for (const std::int32_t index : App().LevelIndices()) {
            names.push_back((*App().LevelList())[static_cast<std::size_t>(index)]);
        }
        return names;
    }
    // Binary mode matters because digest bytes can have any value, including those of line ends. A
    // missing file reads as an empty string.
    std::string ReadRecord() {
        std::ifstream in(test.DataFolder() / "game.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteRecord(const std::string& bytes) {
        std::ofstream(test.DataFolder() / "game.bin", std::ios::binary) << bytes;
    }
    // One record entry is the raw 16-byte MD5 digest of the name, not its hex text.
    static std::string Entry(std::string_view name) {
        const auto digest = Engine::Md5::Of(name);
        return {reinterpret_cast<const char*>(digest.data()), digest.size()};
    }
    // Two 16-bit numbers, low byte first: Header(1, 3) gives the bytes 01 00 03 00. The braces
    // build the string from single characters, so zero bytes do not end it.
    static std::string Header(std::uint16_t version, std::uint16_t count) {
        return {static_cast<char>(version & 0xFF), static_cast<char>(version >> 8),
                static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
    }
    // Wins every level still to be played. The NextLevel call that returns false has also
    // completed the last level, so a list of one name leaves one entry in the record.
    void Complete(std::initializer_list<std::string> names) {
        App().GenerateLevelList(names);
        App().BeginLevel();
        while (App().NextLevel()) {
        }
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();

private:
    GameApplication* app_ = nullptr;
};

// Completed levels are dropped before the spacing: without B1, the three A levels have nothing to
// separate them and stay in order. A name of digits only has an empty base name, which matches the
// empty name the pass starts with, so "7" may not come last while A1 can take that place.
TEST_F(GameApplicationTest, PlayOrderSkipsCompletedLevelsAndSpacesVariantsApart) {
    const struct {
        std::vector<std::string> configured;
        std::vector<std::string> completed;
        std::vector<std::string> expected;
    } cases[] = {
        {{"A1", "A2", "B1"}, {}, {"A1", "A2", "B1"}},
        {{"A1", "B1", "A2", "A3"}, {}, {"A1", "A2", "B1", "A3"}},
        {{"B1", "C1", "A1", "A2", "A3"}, {}, {"A1", "B1", "A2", "C1", "A3"}},
        {{"A1", "7"}, {}, {"7", "A1"}},
        {{"A1", "B1", "A2", "A3"}, {"B1"}, {"A1", "A2", "A3"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        std::set<LevelHash> completed;
        for (const auto& name : c.completed) {
            completed.insert(LevelHash::Of(name));
        }
        std::vector<std::string> order;
        for (const std::int32_t index : GameApplication::PlayOrder(c.configured, completed)) {
            order.push_back(c.configured[static_cast<std::size_t>(index)]);
        }
        EXPECT_THAT(order, ElementsAreArray(c.expected)) << ::testing::PrintToString(c.configured);
    }
}

// The spacing pass as first written, searching backwards from each place: the play order must
// come out exactly as it did.
std::vector<std::int32_t> SearchingPlayOrder(const std::vector<std::string>& levels) {
    std::vector<std::int32_t> indices;
    std::vector<std::string> baseNames;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        baseNames.push_back(Engine::Utf8::WithoutTrailingDigits(levels[i]));
        indices.push_back(static_cast<std::int32_t>(i));
    }
    std::string previous;
    // Fills the places from last to first. Each place takes the nearest level at or before it
    // whose base name differs from the one just placed after it. For A1 B1 A2 A3, A3 stays; A2
    // would repeat A, so B1 moves behind it, giving A1 A2 B1 A3; the first two places then need no
    // change.
    for (std::size_t k = indices.size(); k-- > 0;) {
        // One past k means nothing was found. The level already at k then stays, even if it
        // repeats the base name after it.
        std::size_t j = k + 1;
        for (std::size_t candidate = k + 1; candidate-- > 0;) {
            if (baseNames[static_cast<std::size_t>(indices[candidate])] != previous) {
                j = candidate;
                break;
            }
        }
        if (j < k) {
            const auto first = indices.begin() + static_cast<std::ptrdiff_t>(j);
            // Moves the level at j to place k and shifts those between one place forward, which
            // keeps their relative order. A plain swap would not.
            std::rotate(first, first + 1, indices.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
        previous = baseNames[static_cast<std::size_t>(indices[k])];
    }
    return indices;
}

TEST_F(GameApplicationTest, PlayOrderMatchesTheBackwardSearchOnRunsOfFewBaseNames) {
    // Few base names (one of them empty: names of digits only) in runs of any length.
    const char* const bases[] = {"A", "B", "C", ""};
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<std::string> levels;
        const auto length = static_cast<std::size_t>(random() % 40);
        const auto baseCount = 1 + random() % 4;
        while (levels.size() < length) {
            const char* base = bases[random() % baseCount];
            for (auto run = 1 + random() % 6; run > 0 && levels.size() < length; --run) {
                // The running number makes each name in a list unique, while the base name repeats
                // within a run, as in A0 A1 B2.
                levels.push_back(base + std::to_string(levels.size()));
            }
        }
        ASSERT_EQ(GameApplication::PlayOrder(levels, {}), SearchingPlayOrder(levels))
            << ::testing::PrintToString(levels);
    }
}

TEST_F(GameApplicationTest, RecordHoldsTheDigestOfEachCompletedNameInSetOrderAndReadsBack) {
    Complete({"abc"});
    EXPECT_EQ(ReadRecord(), Header(1, 1) + Entry("abc"));

    Complete({"abc", "L2", "L3"});
    std::string expected = Header(1, 3);
    // Entries follow the order of the hashes in the set, not the order of play. Iterating an equal
    // set and matching each hash back to its name gives the expected sequence.
    for (const LevelHash& hash :
         std::set<LevelHash>{LevelHash::Of("abc"), LevelHash::Of("L2"), LevelHash::Of("L3")}) {
        for (const char* name : {"abc", "L2", "L3"}) {
            if (LevelHash::Of(name) == hash)
                expected += Entry(name);
        }
    }
    EXPECT_EQ(ReadRecord(), expected);

    App().LoadData();
    EXPECT_EQ(App().SavedLevelHashes().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(test.DataFolder() / "game.bin.tmp"));
}

TEST_F(GameApplicationTest, RecordsWithVersionZeroCountZeroOrAnotherVersionOrShortAreReadAsFarAsTheyGo) {
    // Version 0 means no entries and needs no count after it, while other versions are read alike.
    // A count smaller than the data ignores the rest; a larger one keeps the entries that were
    // read and logs one error.
    const struct {
        std::string bytes;
        std::size_t entries;
        bool error;
    } cases[] = {
        {Header(0, 1) + Entry("a"), 0, false},
        {Header(1, 0) + Entry("a"), 0, false},
        {Header(7, 2) + Entry("a") + Entry("b"), 2, false},
        {Header(1, 1) + Entry("a") + "tail bytes are ignored", 1, false},
        {Header(1, 3) + Entry("a") + Entry("b"), 2, true},
        {Header(1, 65535) + Entry("a"), 1, true},
        // Cut short in the header: an empty file, half a version, a version without its count.
        {"", 0, true},
        {std::string("\x01"), 0, true},
        {std::string("\x01\x00\x02", 3), 0, true},
        {std::string("\x00\x00", 2), 0, false},
    };
    for (const auto& c : cases) {
        test.ClearLogs();
        WriteRecord(c.bytes);
        // The same component loads each case, so LoadData must replace the set and not add to it:
        // the fourth case expects one entry right after a case that left two.
        App().LoadData();
        EXPECT_EQ(App().SavedLevelHashes().size(), c.entries);
        EXPECT_EQ(test.Errors().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(test.Logged("[Exception Catched]"));
        }
    }
    // A folder of that name holds no record either.
    std::filesystem::remove(test.DataFolder() / "game.bin");
    std::filesystem::create_directory(test.DataFolder() / "game.bin");
    test.ClearLogs();
    App().LoadData();
    EXPECT_TRUE(App().SavedLevelHashes().empty());
    EXPECT_EQ(test.Errors().size(), 1u);
    EXPECT_TRUE(test.Logged("game.bin for reading: it is not a readable file"));
}

TEST_F(GameApplicationTest, AFailedRewriteKeepsTheOldRecordAndTheSetInMemory) {
    Complete({"first"});
    const std::string before = ReadRecord();
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(test.DataFolder() / "game.bin.tmp");
    Complete({"first", "second"});
    EXPECT_EQ(ReadRecord(), before);
    EXPECT_EQ(App().SavedLevelHashes().size(), 2u);
    EXPECT_TRUE(test.Logged("[Exception Catched]"));
    std::filesystem::remove(test.DataFolder() / "game.bin.tmp");
    // This advance writes the whole set, including "second", whose own write failed. Loading again
    // shows that all three are now on disk.
    Complete({"first", "second", "third"});
    App().LoadData();
    EXPECT_EQ(App().SavedLevelHashes().size(), 3u);
}

TEST_F(GameApplicationTest, NumbersNamesAndTheEndOfTheList) {
    Complete({"L1", "L2"});
    App().GenerateLevelList({"L1", "L2", "M1", "N1", "O1"});
    App().BeginLevel();
    // Numbers count from the whole list: two of the five levels are completed, so M1 is number 3.
    // Two advances reach O1, number 5; the third returns false, and number and name stay on O1.
    EXPECT_EQ(App().StartLevelNumber(), 3);
    EXPECT_EQ(App().GetLevelNumber(), 3);
    EXPECT_EQ(App().GetLevelIndex(), 3);
    EXPECT_EQ(App().GetLevelName(), "M1");
    EXPECT_TRUE(App().NextLevel());
    EXPECT_TRUE(App().NextLevel());
    EXPECT_FALSE(App().NextLevel());
    EXPECT_TRUE(App().IsAtEndLevel());
    EXPECT_EQ(App().GetLevelNumber(), 5);
    EXPECT_EQ(App().GetLevelIndex(), 5);
    EXPECT_EQ(App().GetLevelName(), "O1");
    const std::string record = ReadRecord();
    // Advancing again past the end must leave the record as it is.
    EXPECT_FALSE(App().NextLevel());
    EXPECT_EQ(ReadRecord(), record);
}

// A designer's start: the level named, with the number of a fresh record, whatever is completed;
// the record keeps what it held and gains what is won.
TEST_F(GameApplicationTest, StartAtPlaysTheNamedLevelWithItsFreshNumberWhateverTheRecordHolds) {
    const struct {
        std::initializer_list<std::string> completed;
        std::string start;
        std::int32_t number;
        std::string name;
    } cases[] = {
        {{}, "L3", 3, "L3"},
        {{"L1", "L2"}, "L4", 4, "L4"},
        {{"L1", "L2", "L3", "L4"}, "L2", 2, "L2"},  // completed itself
        {{"L1"}, "Nope", 2, "L2"},                  // not configured: as usual
    };
    for (const auto& c : cases) {
        std::filesystem::remove(test.DataFolder() / "game.bin");
        // With the file gone, loading empties the set, so no case inherits the completed levels of
        // the one before.
        App().LoadData();
        if (c.completed.size() > 0) {
            Complete(c.completed);
        }
        App().GenerateLevelList({"L1", "L2", "L3", "L4"});
        App().StartAt(c.start);
        App().BeginLevel();
        EXPECT_EQ(App().GetLevelNumber(), c.number) << c.start;
        EXPECT_EQ(App().GetLevelName(), c.name) << c.start;
        // Starting a level does not complete it, so the set still has its earlier size.
        EXPECT_EQ(App().SavedLevelHashes().size(), c.completed.size()) << c.start;
    }
    // Continues from the last case, where L1 was completed and L2 is being played: winning L2
    // leads to L3 and makes two saved levels.
    App().NextLevel();
    EXPECT_EQ(App().GetLevelName(), "L3");
    EXPECT_EQ(App().SavedLevelHashes().size(), 2u);
    EXPECT_TRUE(test.Logged("no level \"Nope\" in the level list"));
    // The start is used once: a later begin is the usual one.
    App().BeginLevel();
    // L2 is completed by now yet comes first again, because BeginLevel goes by the order made when
    // only L1 was completed.
    EXPECT_EQ(App().GetLevelName(), "L2");
}

TEST_F(GameApplicationTest, ANameListedTwiceIsPlayedTwiceAndThenCountsTwiceAsCompleted) {
    App().GenerateLevelList({"Twice", "Other", "Twice"});
    App().BeginLevel();
    EXPECT_EQ(App().LevelIndices().size(), 3u);
    while (App().NextLevel()) {
    }
    App().LoadData();
    // Works out the order again from the loaded set. Both "Twice" entries share one hash, so the
    // set holds two hashes, but three entries of the list count as played.
    App().UpdateLevelList();
    EXPECT_TRUE(App().LevelIndices().empty());
    EXPECT_EQ(App().NumPlayedLevels(), 3);
}

TEST_F(GameApplicationTest, PushRegistrationIsRaisedOnceWhenTheThresholdIsReachedAfterAnAdvance) {
    auto channel = std::make_shared<BasicEvent>();
    int raised = 0;
    auto& listener = world.CreateObject("Listener").AddComponent<BasicEventListener>();
    listener.Event = channel;
    listener.Response.AddListener([&] { ++raised; });
    listener.Object().SetActive(false);
    listener.Object().SetActive(true);  // registers with the channel set after creation

    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        names.push_back("L" + std::to_string(i));
    }
    App().InitPushEvent = channel;
    App().GenerateLevelList(std::vector<std::string>(names.begin(), names.begin() + 14));
    App().BeginLevel();
    while (App().NextLevel()) {
    }
    EXPECT_EQ(raised, 0);  // 14 completed: one short of the threshold
    App().GenerateLevelList(names);
    App().BeginLevel();
    App().NextLevel();
    App().NextLevel();
    // The first of the two advances makes 15 completed levels and raises the event; the second
    // makes 16 and must not raise it again.
    EXPECT_EQ(raised, 1);
}

TEST_F(GameApplicationTest, DebugCodeAndWaitForData) {
    App().SetDebugCode(std::nullopt);
    EXPECT_EQ(App().GetDebugCode(), "");
    App().SetDebugCode("--..");
    EXPECT_EQ(App().GetDebugCode(), "--..");

    bool ready = false;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // named variable that outlives the steps below. A temporary would be gone before the task
    // resumed.
    auto waiter = [&]() -> Engine::Task {
        co_await App().WaitForData();
        ready = true;
    };
    world.StartTask(waiter());
    // No level list has been generated yet, so the task must still be waiting after several
    // frames. Once there is a list, a single step is enough.
    test.Step(3);
    EXPECT_FALSE(ready);
    App().GenerateLevelList({"L1"});
    test.Step();
    EXPECT_TRUE(ready);
}

}  // namespace
