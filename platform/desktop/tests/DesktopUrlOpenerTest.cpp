/*
 * Checks how the desktop URL opener treats web links, other schemes, malformed text and a missing
 * or failing helper program. The fixture points PATH at a temporary folder, and a script put there
 * records its arguments in a file that the tests poll for, since the opener runs as a separate
 * process. PATH belongs to the whole process, so the fixture restores it afterwards. The last test
 * needs none of this, as it only checks how a scheme is cut from a string.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopUrlOpener.h"

namespace Desktop {
namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;

constexpr auto kPatience = 10s;

// PATH holds only a temporary folder, where a test may put a fake "xdg-open": a tiny script that
// writes how many arguments it got and the first one to a file beside it (written whole, then
// renamed), and ends with the given status.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    DesktopUrlOpenerTest() {
        if (const char* path = std::getenv("PATH")) {
            // Copied, because the pointer from getenv may go stale once setenv changes the
            // variable.
            oldPath_ = path;
        }
        // The members, opener included, are already built here, so the tests count on PATH being
        // searched when a URL is opened, not when the opener is made.
        setenv("PATH", bin_.Path().c_str(), 1);
    }
    ~DesktopUrlOpenerTest() override {
        if (oldPath_) {
            setenv("PATH", oldPath_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

    std::filesystem::path Output() const { return bin_ / "opened.txt"; }

    void InstallFakeOpener(int exitStatus = 0) {
        const auto script = bin_ / DesktopUrlOpener::kOpenerProgram;
        // The script inherits the narrowed PATH, so it needs its own to find mv. The temporary
        // stream closes at the end of the statement, so the text is complete before anything runs
        // it.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "PATH=/usr/bin:/bin\n"
                              << "printf '%s\\n' \"$#\" \"$1\" > '" << Output().string() << ".part'\n"
                              << "mv '" << Output().string() << ".part' '" << Output().string() << "'\n"
                              << "exit " << exitStatus << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // What the fake opener wrote, once it has: "<argument count>\n<first argument>\n".
    std::optional<std::string> WaitForOutput() const {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!std::filesystem::exists(Output())) {
            if (std::chrono::steady_clock::now() > end) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(5ms);
        }
        std::ifstream stream(Output(), std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        // Removed so that the next wait cannot take this output for its own.
        std::filesystem::remove(Output());
        return text.str();
    }

    Engine::Testing::TestWorld test;
    DesktopUrlOpener opener;

private:
    Engine::Testing::TemporaryFolder bin_;
    std::optional<std::string> oldPath_;
};

TEST_F(DesktopUrlOpenerTest, WebUrlsGoToTheOpenerAsOneArgumentUntouched) {
    InstallFakeOpener();
    // The last URL holds spaces, quotes and shell syntax: a shell in between would split or run
    // it, changing the argument count or creating pwned.
    for (const char* url : {
             "https://play.example.com/store/apps/details?id=com.quorvel.puzzleparade",
             "HTTP://EXAMPLE.COM/",
             "https://example.com/a?b=1&c=$(touch pwned);`id`|tee x>y <z 'q\" \\ *",
         }) {
        opener.Open(url);
        EXPECT_EQ(WaitForOutput(), "1\n" + std::string(url) + "\n") << url;
        EXPECT_TRUE(test.Logged(std::string("URL handed to xdg-open: ") + url, LogLevel::Info));
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(DesktopUrlOpenerTest, OtherSchemesAreLoggedNotOpened) {
    InstallFakeOpener();
    // Well-formed URLs with another scheme log at Info, unusable text at Error. The last row has a
    // web scheme and is still refused for its newline.
    const struct {
        const char* url;
        LogLevel level;
        const char* line;
    } cases[] = {
        {"market://details?id=pkg.two&referrer=campaign_id%253Dc17", LogLevel::Info,
         "a desktop has no opener for \"market\" links: "
         "market://details?id=pkg.two&referrer=campaign_id%253Dc17"},
        {"mailto:team@example.com", LogLevel::Info, "no opener for \"mailto\" links"},
        {"file:///etc/passwd", LogLevel::Info, "no opener for \"file\" links"},
        {"play.example.com/store", LogLevel::Error, "it has no scheme"},
        {"", LogLevel::Error, "it has no scheme"},
        {"https://example.com/\n[forged] line", LogLevel::Error, "it holds control characters"},
    };
    for (const auto& c : cases) {
        // Two rows expect the same text, so an old line could satisfy the later one.
        test.ClearLogs();
        opener.Open(c.url);
        EXPECT_EQ(opener.ReapEnded(), 0u) << c.url;  // nothing was started
        EXPECT_TRUE(test.Logged(c.line, c.level)) << c.url;
    }
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

TEST_F(DesktopUrlOpenerTest, AMissingOrFailingOpenerIsLogged) {
    opener.Open("https://example.com/");
    EXPECT_TRUE(test.Logged("URL not opened: xdg-open was not found on PATH"));
    EXPECT_EQ(opener.ReapEnded(), 0u);

    InstallFakeOpener(4);
    opener.Open("https://example.com/fails");
    ASSERT_TRUE(WaitForOutput());
    // The script moves its output into place before it exits, so the file can appear while the
    // process still runs. Polling until ReapEnded returns 0 gives the exit status time to be
    // collected and logged.
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (opener.ReapEnded() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(test.Logged("xdg-open could not open the URL (exit status 4)"));
    EXPECT_EQ(test.Logs().back().context, "https://example.com/fails");
}

TEST(DesktopUrlSchemeTest, SchemesAreLowerCasedAndFollowTheUrlSyntax) {
    const struct {
        const char* url;
        const char* scheme;
    } cases[] = {
        {"https://x", "https"},
        {"HtTp://x", "http"},
        {"market://details?id=a", "market"},
        {"svn+ssh://x", "svn+ssh"},
        {"a.b-c:x", "a.b-c"},
        {"1http://x", ""},
        {"://x", ""},
        {"no colon", ""},
        {"ht tp://x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopUrlOpener::SchemeOf(c.url), c.scheme) << c.url;
    }
}

}  // namespace
}  // namespace Desktop
