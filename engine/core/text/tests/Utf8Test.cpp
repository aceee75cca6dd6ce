/*
 * Checks digit stripping across several scripts, and that malformed bytes neither vanish nor
 * swallow the valid characters beside them.
 */
#include <gtest/gtest.h>

#include "engine/core/text/Utf8.h"

namespace Engine {
namespace {

TEST(Utf8Test, TrailingDecimalDigitsOfAnyScriptAreStripped) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"Maze12", "Maze"},
        {"42", ""},
        {"", ""},
        {"A1B2", "A1B"},
        {"Level\u0663\u0664", "Level"},  // Arabic-Indic digits
        {"Nivel\uFF11\uFF12", "Nivel"},  // full-width digits
        {"Stage\U0001D7D9", "Stage"},    // mathematical double-struck one
        {"Round\u00B2", "Round\u00B2"},  // superscript two is not a decimal digit
        {"\u30EC\u30D9\u30EB3", "\u30EC\u30D9\u30EB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::WithoutTrailingDigits(c.name), c.base) << c.name;
    }
}

TEST(Utf8Test, MalformedBytesDecodeAsReplacementCharacters) {
    const auto decoded = Utf8::Decode("a\xC3\x28\xE2\x82");
    // C3 fails because 28 is no continuation byte, and 28 then decodes as a parenthesis. The
    // truncated E2 82 gives two replacements, making five with the leading letter.
    ASSERT_EQ(decoded.size(), 5u);
    EXPECT_EQ(decoded[0], U'a');
    EXPECT_EQ(decoded[1], U'\uFFFD');
    EXPECT_EQ(decoded[2], U'(');
    // The literal is split because \xFF7 would read as one hex escape.
    EXPECT_EQ(Utf8::WithoutTrailingDigits("x\xFF"
                                          "7"),
              "x\xFF");
}

}  // namespace
}  // namespace Engine
