/*
 * Checks that LevelReferences::Check reports each kind of broken link between content files. Every
 * table case takes a fresh copy of a correct content set, breaks it with a small edit, writes it
 * to disk and compares the errors found with the expected lines. A second test covers a folder
 * that lacks RunWide.json.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/level-flow/LevelReferences.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// A content folder whose files all refer to each other rightly: two levels of one scene, the
// coming-soon scene, the configuration's list and every text in the four languages.
Files GoodContent() {
    // Each level needs three text rows: "Q1", "Q1 mid" and "Q1 win". The positiveTextCount of 2 is
    // matched by ENDING_PHRASE_1 and ENDING_PHRASE_2. Some details are deliberately loose and must
    // still pass: the configuration lists the levels in another order than the progression, the
    // table has a blank line, and the Soon scene holds no manager.
    return {
        {"RunWide.json",
         R"({"objects": [
              {"name": "Level Flow", "components": [{"type": "ProgressionManager", "fields": {
                  "baseProgression": "levels/Progression.json",
                  "comingSoonScene": {"sceneName": "Soon", "sceneId": "Soon"}}}]},
              {"name": "Localization", "components": [{"type": "LocalizationManager", "fields": {
                  "localizationFile": "localization/Texts.tsv", "positiveTextCount": 2}}]}]})"},
        {"levels/Progression.json",
         R"({"type": "GameSceneProgression", "fields": {"miniGames": [
              {"sceneName": "Quiz", "sceneId": "Q1"}, {"sceneName": "Quiz", "sceneId": "Q2"}]}})"},
        {"scenes/Quiz.json",
         R"({"objects": [{"name": "Game", "components": [{"type": "MultipleChoiceManager"}]}]})"},
        {"scenes/Soon.json", R"({"objects": []})"},
        {"config/default-config.json", R"({"levelsData": ["Q2", "Q1"]})"},
        {"localization/Texts.tsv",
         "ID\tEN\tSP\tJA\tZH\n"
         "Q1\tTap\tToca\tタップ\t点击\nQ1 mid\tAll\tTodo\t全部\t全部\nQ1 win\tYes\tSí\tはい\t是\n"
         "\n"
         "Q2\tPick\tElige\t選ぶ\t选择\nQ2 mid\tOne\tUno\t一つ\t一个\nQ2 win\tNice\tBien\tいいね\t好\n"
         "ENDING_PHRASE_1\tGreat\tGenial\tすごい\t太棒了\nENDING_PHRASE_2\tWow\tGuau\tわあ\t哇\n"},
    };
}

// Changes the first match only, so the searched text must be long enough to single out its place.
// A text that isn't found fails the test, which keeps a case from silently breaking nothing. The
// ASSERT leaves only this function; the calling case still runs on.
void Replace(Files& files, const std::string& file, const std::string& from, const std::string& to) {
    const std::size_t at = files[file].find(from);
    ASSERT_NE(at, std::string::npos) << from;
    files[file].replace(at, from.size(), to);
}

TEST(LevelReferencesTest, EachBrokenReferenceIsOneLineNamingTheFileTheIdAndWhatIsMissing) {
    // Expected lines are searched as substrings, so an entry may leave out the file name in front
    // or the end of the message.
    const struct {
        const char* name;
        std::function<void(Files&)> breakIt;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing broken", [](Files&) {}, {}},
        {"a misspelt scene",
         [](Files& f) {
             // Including the id picks the second record. Q1 still points to Quiz, so one error is
             // expected.
             Replace(f, "levels/Progression.json", R"("Quiz", "sceneId": "Q2")",
                     R"("Quzi", "sceneId": "Q2")");
         },
         {"levels/Progression.json: scene record \"Q2\": no scene document scenes/Quzi.json"}},
        {"a scene without a manager",
         [](Files& f) { f["scenes/Quiz.json"] = R"({"objects": [{"name": "Game"}]})"; },
         {"levels/Progression.json: scene record \"Q1\": the scene Quiz holds no mini-game manager",
          "levels/Progression.json: scene record \"Q2\": the scene Quiz holds no mini-game manager"}},
        {"a scene with two managers",
         [](Files& f) {
             // The matched brackets close the component list, the object, the object list and the
             // document, so the second object slips in just before the list ends. Both records use
             // this scene, hence two lines.
             Replace(f, "scenes/Quiz.json", "]}]}",
                     R"(]}, {"name": "Other", "components": [{"type": "WouldYouRatherManager"}]}]})");
         },
         {"scene record \"Q1\": the scene Quiz holds 2 mini-game managers (Game, Other)",
          "scene record \"Q2\": the scene Quiz holds 2 mini-game managers (Game, Other)"}},
        {"a configured level without a record",
         [](Files& f) { f["config/default-config.json"] = R"({"levelsData": ["Q1", "Q3", "Q2"]})"; },
         {"config/default-config.json: level \"Q3\": no scene record in"}},
        {"a missing row and an empty cell",
         [](Files& f) {
             // Removing the whole row leaves the text absent everywhere, hence "in any language".
             Replace(f, "localization/Texts.tsv", "Q2 mid\tOne\tUno\t一つ\t一个\n", "");
             // Only the Japanese cell is emptied. The tab after it stays, so the Chinese text
             // keeps its column and the error names JA alone.
             Replace(f, "localization/Texts.tsv", "Q1 win\tYes\tSí\tはい", "Q1 win\tYes\tSí\t");
         },
         {"localization/Texts.tsv: level \"Q1\": no punch line (\"Q1 win\") in JA",
          "localization/Texts.tsv: level \"Q2\": no secondary objective (\"Q2 mid\") in any language"}},
        {"a praise count beyond the phrases",
         [](Files& f) { Replace(f, "RunWide.json", "\"positiveTextCount\": 2", "\"positiveTextCount\": 3"); },
         {"localization/Texts.tsv: praise 3 of positiveTextCount 3: no phrase (\"ENDING_PHRASE_3\") in any "
          "language"}},
        {"a language column missing",
         [](Files& f) { Replace(f, "localization/Texts.tsv", "ID\tEN\tSP\tJA\tZH", "ID\tEN\tSP\tJA\tZh"); },
         {"localization/Texts.tsv: the header has no \"ZH\" column"}},
        {"no coming-soon scene",
         [](Files& f) { f.erase("scenes/Soon.json"); },
         {"RunWide.json: the coming-soon record: no scene document scenes/Soon.json"}},
        {"no progression manager",
         [](Files& f) { Replace(f, "RunWide.json", "\"ProgressionManager\"", "\"GameSceneManager\""); },
         {"RunWide.json: no ProgressionManager with a scene-record list"}},
    };
    for (const auto& c : cases) {
        // The loop writes files but never deletes any, so the case that erases Soon.json relies on
        // a data folder without leftovers from earlier cases.
        const Engine::Testing::TestWorld test;
        Files files = GoodContent();
        c.breakIt(files);
        const fs::path folder = test.DataFolder() / "content";
        for (const auto& [path, text] : files) {
            fs::create_directories((folder / path).parent_path());
            // Binary mode keeps the line ends as written, and the temporary stream closes before
            // Check reads the folder.
            std::ofstream(folder / path, std::ios::binary) << text;
        }
        const std::vector<Engine::ContentError> errors = LevelReferences::Check(folder);
        std::string found;
        for (const Engine::ContentError& error : errors) {
            found += error.Text() + "\n";
        }
        // The exact count catches follow-on errors that the substring search below would miss. For
        // example, the unknown level Q3 has no texts either, yet one line is expected, and
        // renaming the ZH column gives one line for the header instead of one per row.
        EXPECT_EQ(errors.size(), c.expected.size()) << c.name << ":\n" << found;
        for (const std::string& line : c.expected) {
            EXPECT_NE(found.find(line), std::string::npos) << c.name << ": " << line << " in:\n" << found;
        }
    }
}

// The folder has a scenes directory but no RunWide.json; the result is an empty list, not an error
// about the missing document.
TEST(LevelReferencesTest, AFolderWithoutTheRunWideDocumentHasNothingToCheck) {
    const Engine::Testing::TestWorld test;
    fs::create_directories(test.DataFolder() / "bare" / "scenes");
    EXPECT_TRUE(LevelReferences::Check(test.DataFolder() / "bare").empty());
}

}  // namespace
