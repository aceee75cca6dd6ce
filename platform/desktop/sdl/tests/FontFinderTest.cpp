/*
 * Builds small folder trees of fake font files under the temporary directory, passes them to
 * FontFinder and compares the order and length of the chain that comes back. The last test passes
 * a file that is no font to FontLibrary and counts what is logged. The finder tests need no real
 * fonts, because the names and places of the files are enough to decide the chain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/FontLibrary.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

class FontFinderTest : public ::testing::Test {
protected:
    ~FontFinderTest() override { fs::remove_all(root); }

    fs::path Touch(const std::string& relative) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(file) << "not really a font";
        return file;
    }

    // Named after the running test, so two tests never share a tree, and the destructor can delete
    // it whole.
    fs::path root =
        fs::temp_directory_path() /
        ("pp-font-finder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(FontFinderTest, TheGamesFontsComeFirstThenACjkFontThenALatinOne) {
    Touch("system/truetype/dejavu/DejaVuSans.ttf");
    Touch("system/truetype/dejavu/DejaVuSerif.ttf");
    Touch("system/opentype/noto/NotoSansCJK-Bold.ttc");
    Touch("system/opentype/noto/NotoSansCJK-Regular.ttc");
    const fs::path own = Touch("content/fonts/Rounded.otf");
    Touch("content/fonts/readme.txt");

    const std::vector<FontFile> chain = FontFinder::Chain({root / "content" / "fonts"}, {root / "system"});

    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].path, own);
    EXPECT_EQ(chain[1].path.filename(), "NotoSansCJK-Regular.ttc");
    EXPECT_EQ(chain[2].path.filename(), "DejaVuSans.ttf");
}

TEST_F(FontFinderTest, WithoutKnownFontsAnyFontWillDoAndWithoutFontsNone) {
    Touch("system/b/Other.TTF");
    Touch("system/a/First.otf");
    // The missing folder comes first on purpose: it must be skipped without stopping the search of
    // the next one. Other.TTF was also created before First.otf, so creation order does not
    // decide.
    const std::vector<FontFile> chain = FontFinder::Chain({}, {root / "no-such-folder", root / "system"});
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].path.filename(), "First.otf");

    EXPECT_TRUE(FontFinder::Chain({}, {root / "nothing"}).empty());
}

TEST_F(FontFinderTest, WithNoFontTextIsNotDrawnAndTheLogSaysSoOnce) {
    std::vector<Engine::LogEntry> lines;
    Engine::Log::SetStandardErrorEnabled(false);
    const Engine::Log::SinkId sink =
        Engine::Log::AddSink([&lines](const Engine::LogEntry& e) { lines.push_back(e); });
    {
        // A file that does not open as a font is dropped from the chain.
        FontLibrary fonts({FontFile{Touch("broken.ttf"), 0}});
        EXPECT_FALSE(fonts.Available());
        EXPECT_EQ(fonts.FontFor("Hello", 20), nullptr);
        EXPECT_EQ(fonts.FontFor("你好", 20), nullptr);
    }
    // The sink holds a reference to lines, so it is removed before that vector goes out of scope.
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetStandardErrorEnabled(true);
    int noFont = 0;
    for (const Engine::LogEntry& line : lines) {
        noFont += line.message.find("no font found") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(noFont, 1);
}

}  // namespace
}  // namespace Desktop
