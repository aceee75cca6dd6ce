/*
 * Tests how the game's folders are located, created and written as file URLs, and what the build
 * reports about itself. The default save location depends on environment variables, so a scoped
 * helper sets them and puts the old values back when its block ends. Folder creation is tried on
 * real paths under a temporary folder, with the log captured to check the failure report.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/DataFolders.h"
#include "engine/testing/CapturedLog.h"
#include "engine/testing/TemporaryFolder.h"

namespace Engine {
namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied before Apply, because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_ ? old_->c_str() : nullptr); }
    // A copy would restore the variable a second time, and at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Null removes the variable. The change affects the whole process, so no other thread may read
    // the environment meanwhile.
    void Apply(const char* value) const {
        if (value != nullptr) {
            setenv(name_.c_str(), value, 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    // Without a value when the variable was not set, so the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(DataFoldersTest, FileUrlPercentEncodesAllButUnreservedAndSlash) {
    EXPECT_EQ(DataFolders::FileUrl("/opt/game/content"), "file:///opt/game/content");
    // Encoding works on UTF-8 bytes, so each katakana character becomes three escapes. The
    // trailing slash is dropped.
    EXPECT_EQ(DataFolders::FileUrl("/opt/My Game/データ/a-b_c.d~e/"),
              "file:///opt/My%20Game/%E3%83%87%E3%83%BC%E3%82%BF/a-b_c.d~e");
    // The percent sign is itself escaped, to %25, so that decoding gives back the same path.
    EXPECT_EQ(DataFolders::FileUrl("/x/100%+#?&=é"), "file:///x/100%25%2B%23%3F%26%3D%C3%A9");
    // Dot segments are resolved before encoding: b/.. cancels out.
    EXPECT_EQ(DataFolders::FileUrl("/a/./b/../c"), "file:///a/c");
}

TEST(DataFoldersTest, BuiltInUrlIsAbsolute) {
    const DataFolders folders("save", "content");
    // The relative folder is resolved against the current directory, so the expected value is
    // built from it too.
    const std::string expected = DataFolders::FileUrl(std::filesystem::current_path() / "content");
    EXPECT_EQ(folders.BuiltInUrl(), expected);
    EXPECT_EQ(expected.rfind("file:///", 0), 0u);
    EXPECT_EQ(expected.substr(expected.size() - 8), "/content");
}

TEST(DataFoldersTest, DefaultPersistentPrefersXdgDataHomeThenHome) {
    {
        // Needs a name: an unnamed temporary would restore the variable at the end of this
        // statement.
        const ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
        const ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(DataFolders::DefaultPersistent("PuzzleParade"),
                  std::filesystem::path("/xdg/data/PuzzleParade"));
    }
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", "");
        const ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(DataFolders::DefaultPersistent("PuzzleParade"),
                  std::filesystem::path("/home/player/.local/share/PuzzleParade"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        const ScopedEnvironment xdg("XDG_DATA_HOME", "relative/data");
        // With HOME unset as well, the system's temporary folder is the last resort.
        const ScopedEnvironment home("HOME", nullptr);
        EXPECT_EQ(DataFolders::DefaultPersistent("PuzzleParade"),
                  std::filesystem::temp_directory_path() / "PuzzleParade");
    }
}

TEST(DataFoldersTest, EnsurePersistentExistsCreatesTheFolderOrLogs) {
    const Testing::TemporaryFolder root;
    // Neither level exists yet, so the parent has to be created too. The repeated call shows that
    // an existing folder also counts as success.
    DataFolders folders(root / "a" / "b", "content");
    EXPECT_TRUE(folders.EnsurePersistentExists());
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    EXPECT_TRUE(folders.EnsurePersistentExists());

    // A file where the folder should be.
    std::ofstream(root / "blocker") << "x";
    folders.SetPersistent(root / "blocker" / "save");
    // Capturing starts just before the failing call, so the one error counted is its own, with the
    // folder's path as context.
    const Testing::CapturedLog log;
    EXPECT_FALSE(folders.EnsurePersistentExists());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].context, (root / "blocker" / "save").string());
}

TEST(DataFoldersTest, BuildIdentity) {
    const AppIdentity identity = AppIdentity::FromBuild();
    EXPECT_EQ(identity.packageId, "com.quorvel.puzzleparade");
    EXPECT_EQ(identity.productName, "Puzzle Parade");
    EXPECT_FALSE(identity.version.empty());
    EXPECT_GE(identity.buildNumber, 1);
}

}  // namespace
}  // namespace Engine
