/*
 * Holds the key the build carries to the well-formedness check, then runs that check and the log
 * mask over sample keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AttributionApiKey.h"

namespace Engine {
namespace {

TEST(AttributionApiKeyTest, TheBuildsKeyIsWellFormedAndLogLinesShowOnlyItsStart) {
    const std::string key = AttributionApiKey::FromBuild();
    EXPECT_TRUE(AttributionApiKey::IsWellFormed(key));
    EXPECT_EQ(AttributionApiKey::Masked(key), key.substr(0, 4) + "\u2026");

    // Length, letter case and character set each break one row: 32 characters pass, 31 fail.
    // Masking ignores validity, but "SEVEN77" is short enough that none of it is shown.
    const struct {
        const char* key;
        bool wellFormed;
        const char* masked;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", true, "ABCD\u2026"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false, "ABCD\u2026"},
        {"abcdefghijklmnopqrstuvwxyz012345", false, "abcd\u2026"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-", false, "ABCD\u2026"},
        {"SEVEN77", false, "\u2026"},
        {"", false, "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributionApiKey::IsWellFormed(c.key), c.wellFormed) << c.key;
        EXPECT_EQ(AttributionApiKey::Masked(c.key), c.masked) << c.key;
    }
}

}  // namespace
}  // namespace Engine
