/*
 * Checks that generated identifiers are well formed, lower case and distinct, and that the shape
 * check accepts either letter case but refuses wrong lengths, misplaced hyphens and other
 * characters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/crypto/Uuid.h"

namespace Engine {
namespace {

TEST(UuidTest, NewV4HasTheVersionAndVariantBitsAndDiffers) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string id = Uuid::NewV4();
        // A malformed id ends the test here, so the indexing below stays within 36 characters.
        ASSERT_TRUE(Uuid::IsWellFormed(id)) << id;
        // Characters 14 and 19 are the first digits of bytes 6 and 8.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_of("ABCDEF"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UuidTest, IsWellFormedChecksLengthHyphensAndDigits) {
    EXPECT_TRUE(Uuid::IsWellFormed("123e4567-E89B-12d3-a456-426614174000"));
    EXPECT_FALSE(Uuid::IsWellFormed(""));
    EXPECT_FALSE(Uuid::IsWellFormed("123e4567-e89b-12d3-a456-42661417400"));    // short
    EXPECT_FALSE(Uuid::IsWellFormed("123e4567-e89b-12d3-a456-4266141740000"));  // long
    EXPECT_FALSE(Uuid::IsWellFormed("123e4567e-89b-12d3-a456-426614174000"));   // hyphen moved
    EXPECT_FALSE(Uuid::IsWellFormed("123e4567-e89b-12d3-a456-42661417400g"));   // not hex
}

}  // namespace
}  // namespace Engine
