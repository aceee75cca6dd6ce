/*
 * Checks what the command line parser accepts and refuses. A test hands a list of words to Parse
 * and reads the result: `options` is set when the words were accepted, otherwise `exitCode` goes
 * with the help in `output` or the message in `error`. The tests go from given, repeated and
 * left-out options to the help and then to a table of refused command lines. The game itself is
 * not started, but some refusals depend on paths on disk, so one test makes a file of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/puzzle-parade/CommandLine.h"

namespace App {
namespace {

// The words come without a program name in front: the first one is already an option.
CommandLine::Parsed Parse(std::vector<std::string> arguments) {
    return CommandLine::Parse(arguments);
}

TEST(CommandLineTest, ReadsEveryOption) {
    const auto parsed = Parse({"--headless", "--frames", "120", "--data-dir", "some/data", "--content", ".",
                               "--seed", "18446744073709551615", "--backend", "http://127.0.0.1:8080/api",
                               "--autoplay", "--autoplay-skip", "3", "--level", "L4", "--verbose"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& options = *parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.dataDir, "some/data");
    EXPECT_EQ(options.content, ".");
    // The largest unsigned 64-bit number, 2^64 - 1. A parser that went through a signed type or a
    // double would not give it back exactly.
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.backend, "http://127.0.0.1:8080/api");
    EXPECT_FALSE(options.offline);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.autoplaySkip, 3);
    EXPECT_EQ(options.level, "L4");
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_TRUE(Parse({"--autoplay-skip", "1"}).options->autoplay);  // implied
}

TEST(CommandLineTest, ReadsTheTestOptionsOfAHeadlessRun) {
    const auto parsed = Parse({"--headless", "--pause-at", "30,90", "--pause-at", "120", "--kill-at", "200",
                               "--tracking-journal", "journal.jsonl"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Commas split one value and a repeated option adds to the list instead of replacing it:
    // "30,90" and then "120" give 30, 90, 120.
    EXPECT_EQ(parsed.options->pauseAt, (std::vector<std::int64_t>{30, 90, 120}));
    EXPECT_EQ(parsed.options->killAt, 200);
    EXPECT_EQ(parsed.options->trackingJournal, "journal.jsonl");

    const auto none = Parse({"--headless"});
    EXPECT_TRUE(none.options->pauseAt.empty());
    EXPECT_FALSE(none.options->killAt);
    EXPECT_TRUE(none.options->trackingJournal.empty());
}

TEST(CommandLineTest, LeavesOutWhatIsNotGiven) {
    const auto parsed = Parse({"--offline", "--screenshot", "shot.png", "--frames", "0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_FALSE(parsed.options->headless);
    // Zero is a given value here and must not be taken for a missing option; the last check of
    // this test is its counterpart.
    EXPECT_EQ(parsed.options->frames, 0);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_TRUE(parsed.options->offline);
    EXPECT_EQ(parsed.options->screenshot, "shot.png");
    EXPECT_TRUE(parsed.options->dataDir.empty());
    EXPECT_FALSE(parsed.options->autoplay);
    EXPECT_EQ(parsed.options->autoplaySkip, 0);
    EXPECT_TRUE(parsed.options->level.empty());
    EXPECT_FALSE(parsed.options->verbose);

    EXPECT_FALSE(Parse({}).options->frames);
}

TEST(CommandLineTest, HelpListsTheOptionsAndEndsWell) {
    const auto parsed = Parse({"--help"});
    // Help leaves `options` empty although nothing went wrong, so a caller has to go by the exit
    // code: 0 here, kUsageError for a refusal.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--content", "--screenshot", "--seed",
                               "--offline", "--backend", "--autoplay", "--autoplay-skip", "--level",
                               "--scene", "--verbose", "--pause-at", "--kill-at", "--tracking-journal"}) {
        EXPECT_NE(parsed.output.find(option), std::string::npos) << option;
    }
    // A designer reading the help learns which of the two opens a level with its texts.
    EXPECT_NE(parsed.output.find("without the start-up and the level flow"), std::string::npos);
}

TEST(CommandLineTest, RefusesUnknownOptionsAndBadValuesWithCodeTwo) {
    // A plain file put where --data-dir wants a folder. The stream is a temporary, so the file is
    // written and closed before the parser looks at it.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pp-command-line-test-file";
    std::ofstream(file) << "not a folder";
    // Some entries are refused for a bad or missing value, others for a combination: --screenshot
    // is accepted without --headless, and --pause-at and --kill-at are accepted only with it. The
    // skip count starts at 1, so a given 0 is refused although 0 is what the field holds when the
    // option is left out.
    const std::vector<std::vector<std::string>> refused{
        {"--bogus"},
        {"stray"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "1.5"},
        {"--seed", "-4"},
        {"--seed", "x"},
        {"--autoplay-skip", "0"},
        {"--autoplay-skip", "-2"},
        {"--backend", "ftp://example.com"},
        {"--backend", "http://"},
        {"--content", "no/such/folder"},
        {"--data-dir", file.string()},
        {"--screenshot", "no/such/folder/shot.png"},
        {"--headless", "--screenshot", "shot.png"},
        {"--offline", "--backend", "https://example.com"},
        {"--level"},
        {"--level", ""},
        {"--level", "L 3"},
        {"--scene", "Level3", "--level", "L3"},
        {"--pause-at", "10"},
        {"--kill-at", "10"},
        {"--headless", "--pause-at", "10,-2"},
        {"--headless", "--kill-at", "soon"},
        {"--tracking-journal", "no/such/folder/journal.jsonl"},
    };
    for (const auto& arguments : refused) {
        const auto parsed = Parse(arguments);
        // The words joined again, so that a failed check tells which entry of the table it was.
        std::string shown;
        for (const auto& a : arguments) {
            shown += a + " ";
        }
        EXPECT_FALSE(parsed.options) << shown;
        EXPECT_EQ(parsed.exitCode, CommandLine::kUsageError) << shown;
        EXPECT_NE(parsed.error.find("puzzle-parade: "), std::string::npos) << shown;
        EXPECT_NE(parsed.error.find("--help"), std::string::npos) << shown;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failed one still lets
    // the file be removed.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace App
