/*
 * Tests whole-file replacement on a real file system. The fixture first stores "old record"
 * through the same writer; each test then makes a write succeed or stop at a chosen step, and
 * checks the reported failure as well as what is left in the folder. The failures come from the
 * system itself: missing or blocking folders, permissions and a file size limit. The last two
 * change state outside the test body, which has to be put back before the test ends.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/WholeFile.h"
#include "engine/testing/TemporaryFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A missing file reads as empty, so comparing with "old record" also proves that the file is
// there.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WholeFileTest : public ::testing::Test {
protected:
    // Write returns a failure or nothing, so false means success. The members below are already
    // initialised when this body runs.
    WholeFileTest() { EXPECT_FALSE(WholeFile::Write(target, std::string_view("old record"))); }

    // The old file is whole and nothing of the failed write is left beside it.
    void ExpectOldFileKept() const {
        EXPECT_EQ(ReadFile(target), "old record");
        EXPECT_FALSE(fs::exists(folder / "save.bin.tmp"));
    }

    // Must stay above `target`, whose initialiser uses it.
    Testing::TemporaryFolder folder;
    const fs::path target = folder / "save.bin";
};

TEST_F(WholeFileTest, ANewFileReplacesTheOldOneWholeOverAStaleTemporaryFile) {
    // The leftover is longer than the five new bytes, so if the writer did not truncate it, its
    // tail would end up in the target.
    std::ofstream(folder / "save.bin.tmp") << "left by a crash, longer than what comes next";
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w', 0, 0xFF};
    EXPECT_FALSE(WholeFile::Write(target, bytes));
    EXPECT_EQ(ReadFile(target), std::string("new\0\xff", 5));
    EXPECT_FALSE(fs::exists(folder / "save.bin.tmp"));
    // With no bytes the write loop never runs, but the empty temporary file is still renamed over
    // the target.
    EXPECT_FALSE(WholeFile::Write(target, std::string_view()));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(WholeFile::TemporaryFor(target), folder / "save.bin.tmp");
}

TEST_F(WholeFileTest, FailuresSayTheStepAndTheReasonAndLeaveTheOldFileWhole) {
    // The first case fails on opening the temporary file. The second writes "taken.tmp" in full
    // and fails on the rename, so that file must be cleaned up. The third cannot open its
    // temporary path, because a folder has that name.
    const struct {
        const char* name;
        fs::path target;
        WholeFile::Step step;
        std::errc reason;
    } cases[] = {
        {"folder missing", folder / "missing" / "save.bin", WholeFile::Step::Write,
         std::errc::no_such_file_or_directory},
        {"target is a folder", folder / "taken", WholeFile::Step::Replace, std::errc::is_a_directory},
        {"temporary file is a folder", target, WholeFile::Step::Write, std::errc::is_a_directory},
    };
    fs::create_directories(folder / "taken" / "inside");
    // Made after the fixture's own write, which it would have blocked. The folder is empty, so a
    // cleanup that ignored whether the writer had created the path would delete it.
    fs::create_directory(folder / "save.bin.tmp");
    for (const auto& c : cases) {
        const auto failure = WholeFile::Write(c.target, std::string_view("new record"));
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->step, c.step) << c.name;
        EXPECT_EQ(failure->error, std::make_error_code(c.reason))
            << c.name << ": " << failure->error.message();
        EXPECT_EQ(failure->temporary, WholeFile::TemporaryFor(c.target)) << c.name;
    }
    EXPECT_EQ(ReadFile(target), "old record");
    EXPECT_TRUE(fs::is_directory(folder / "save.bin.tmp"))
        << "what was in the way is not the writer's to remove";
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Whether the write into the read-only folder fails at its first step for lack of permission.
// Root writes into read-only folders, so as root the write runs in a child process as "nobody".
bool RefusedForPermission(const fs::path& target) {
    const auto refused = [&target] {
        const auto failure = WholeFile::Write(target, std::string_view("new record"));
        return failure && failure->step == WholeFile::Step::Write &&
               failure->error == std::errc::permission_denied;
    };
    if (::geteuid() != 0) {
        return refused();
    }
    // Only a child gives up root, because the parent could not get it back and still needs it for
    // the remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user is no longer root, setgid would be refused.
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped && refused() ? 0 : 1);
    }
    int status = 0;
    // A failed fork, or a child killed by a signal, counts as not refused.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(WholeFileTest, AReadOnlyFolderRefusesTheWrite) {
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    EXPECT_TRUE(RefusedForPermission(target));
    // Restored before the folder is cleaned up, since a user other than root cannot delete entries
    // from a read-only folder.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    ExpectOldFileKept();
}

TEST_F(WholeFileTest, AWriteThatStopsHalfWayLeavesTheOldFileWhole) {
    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit drops, so it can be raised again. Of the 31 bytes, the first write takes
    // 4 and the next one, for the remaining 27, fails.
    small.rlim_cur = 4;
    // The default action of SIGXFSZ ends the process; when it is ignored, write returns an error
    // instead.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto failure = WholeFile::Write(target, std::string_view("a record longer than four bytes"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    // Checked only after the limit is back, because a failed ASSERT leaves the test at once.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, WholeFile::Step::Write);
    EXPECT_TRUE(failure->error == std::errc::file_too_large) << failure->error.message();
    ExpectOldFileKept();
}

}  // namespace
}  // namespace Engine
