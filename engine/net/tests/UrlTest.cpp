/*
 * Compares the URL helpers with fixed inputs and expected results; they share no state, so the
 * order of the checks does not matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/Url.h"

namespace Engine::Testing {
namespace {

TEST(UrlTest, SchemeHostAndLoopback) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        bool secureOrLoopback;
    };
    // The false rows are near misses. "127.0.0.1.example.com" begins like a loopback address but
    // is a domain name, "1270.0.0.1" shares only the digits 127, and the ftp row has a loopback
    // host but the wrong scheme.
    const std::vector<Case> cases = {
        {"https://Api.Example.com:8443/v1/", "https", "api.example.com", true},
        {"HTTP://127.0.0.1:9000/", "http", "127.0.0.1", true},
        {"http://127.200.3.4/", "http", "127.200.3.4", true},
        {"http://localhost/x?y=1", "http", "localhost", true},
        {"http://[::1]:80/", "http", "::1", true},
        {"http://user:pw@127.0.0.1/", "http", "127.0.0.1", true},
        {"http://api.example.com/", "http", "api.example.com", false},
        {"http://127.0.0.1.example.com/", "http", "127.0.0.1.example.com", false},
        {"http://1270.0.0.1/", "http", "1270.0.0.1", false},
        {"ftp://127.0.0.1/", "ftp", "127.0.0.1", false},
        {"no scheme", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Url::Scheme(c.url), c.scheme);
        EXPECT_EQ(Url::Host(c.url), c.host);
        EXPECT_EQ(Url::IsSecureOrLoopback(c.url), c.secureOrLoopback);
    }
}

TEST(UrlTest, FilePathsAreDecodedAndOnlyLocal) {
    EXPECT_EQ(Url::FilePath("file:///data/Config/data.bin"), std::filesystem::path("/data/Config/data.bin"));
    // Decoding happens once: %20 becomes a space and %25 a plain percent sign, so "c%25d" ends as
    // "c%d".
    EXPECT_EQ(Url::FilePath("file://localhost/a%20b/c%25d"), std::filesystem::path("/a b/c%d"));
    EXPECT_EQ(Url::FilePath("file:///bad%zz"), std::filesystem::path("/bad%zz"));
    // A named host other than localhost means another machine, so there is no local path.
    EXPECT_EQ(Url::FilePath("file://server/share/x"), std::nullopt);
    // The NUL appears only after decoding, so the check has to look at the decoded text.
    EXPECT_EQ(Url::FilePath("file:///nul%00here"), std::nullopt);
    EXPECT_EQ(Url::FilePath("https://host/x"), std::nullopt);
}

}  // namespace
}  // namespace Engine::Testing
