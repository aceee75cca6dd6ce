/*
 * Pins down the text and errors that CompositeFormat::Format produces for .NET-style composite
 * format strings. The tests of successful formatting mostly feed tables of format, arguments and
 * expected text to ExpectFormats, while error cases are compared with the constants of
 * CompositeFormat. Both kinds of table go through the overload that takes a vector of FormatArg;
 * the other calls pass plain arguments directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/text/CompositeFormat.h"

namespace Engine {
namespace {

struct Case {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

// Uses EXPECT checks rather than ASSERT, so one failing row doesn't hide the rows after it. A
// success must also leave the error empty.
void ExpectFormats(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Adds the format string to any failure message, since all rows share the same source
        // lines.
        SCOPED_TRACE("format \"" + c.format + "\"");
        const FormatResult result = CompositeFormat::Format(c.format, c.args);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(result.error, "");
    }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Arguments may go unused, and doubled braces stand for literal ones. A positive width pads on the
// left and a negative one on the right, but neither truncates: 12345 in width 2 stays whole. Width
// counts characters rather than bytes, so the two three-byte characters in width 3 get one space.
TEST(CompositeFormatTest, ItemsBracesAndAlignment) {
    ExpectFormats({
        {"{1:00}", {int64_t{1}, int64_t{5}}, "05"},
        {"{0}:{1:00}:{2:00}", {int64_t{1}, int64_t{2}, int64_t{5}}, "1:02:05"},
        {"{1}:{2:00}", {int64_t{0}, int64_t{2}, int64_t{5}}, "2:05"},
        {"{{0}}", {}, "{0}"},
        {"{{{0}}}", {int64_t{7}}, "{7}"},
        {"a}}b{{", {}, "a}b{"},
        {"{0}{0}", {std::string("ab")}, "abab"},
        {"[{0,5}]", {int64_t{42}}, "[   42]"},
        {"[{0,-5}]", {int64_t{42}}, "[42   ]"},
        {"[{0,2}]", {int64_t{12345}}, "[12345]"},
        {"[{0 , -4 :0.0}]", {1.25}, "[1.3 ]"},
        {"[{0,6:0.0}]", {3.14159}, "[   3.1]"},
        {"[{0,3}]", {std::string("日本")}, "[ 日本]"},
        {"{0:}", {int64_t{3}}, "3"},
        {"{0} {1} {2:00}", {true, false, std::string("text")}, "True False text"},
        {"{0:0.00 pts}", {3.14159}, "3.14 pts"},
    });
}

// The precision of D counts digits without the sign, so -42 with d5 becomes -00042. X shows a
// negative number as its 64-bit two's complement, giving sixteen F digits for -1, and the letter
// case of X, E and G carries over to the output.
TEST(CompositeFormatTest, StandardIntegerFormats) {
    // The minimum has no positive int64_t counterpart, so code that simply negated it to print the
    // digits would overflow.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    ExpectFormats({
        {"{0}", {kMin}, "-9223372036854775808"},
        {"{0:N0}", {kMin}, "-9,223,372,036,854,775,808"},
        {"{0:D5}|{1:d5}|{2:D}", {int64_t{42}, int64_t{-42}, int64_t{0}}, "00042|-00042|0"},
        {"{0}|{1:D4}|{2:00}|{3}",
         {int64_t{10}, int64_t{-100}, int64_t{20}, int64_t{1000000}},
         "10|-0100|20|1000000"},
        {"{0:X}|{1:x4}|{2:X}", {int64_t{255}, int64_t{255}, int64_t{-1}}, "FF|00ff|FFFFFFFFFFFFFFFF"},
        {"{0:N0}|{0:N}|{1:N1}", {int64_t{1234567}, int64_t{-1234}}, "1,234,567|1,234,567.00|-1,234.0"},
        {"{0:F2}|{0:P0}|{0:G}|{0:R}", {int64_t{5}}, "5.00|500 %|5|5"},
        {"{0:E2}|{0:e}", {int64_t{12345}}, "1.23E+004|1.234500e+004"},
        {"{0:G3}|{0:g3}|{1:G5}", {int64_t{123456}, int64_t{123}}, "1.23E+05|1.23e+05|123"},
    });
}

// 0.1 + 0.2 needs 17 digits to read back as the same double, while 0.1 needs one. The rows fix
// where exponents begin: 1e15 and 1e-5 use one, 123456789012345 and 0.0001 don't. NaN and the
// infinities ignore the requested format, and negative zero loses its sign.
TEST(CompositeFormatTest, DoublesByDefaultAreShortestRoundTrip) {
    ExpectFormats({
        {"{0}|{1}|{2}", {0.1, 3.0, -2.5}, "0.1|3|-2.5"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}|{1}", {1e15, 123456789012345.0}, "1E+15|123456789012345"},
        {"{0}|{1}|{2:g}", {1e-5, 0.0001, 1e20}, "1E-05|0.0001|1e+20"},
        {"{0}|{1}", {std::numeric_limits<double>::max(), 5e-324}, "1.7976931348623157E+308|5E-324"},
        {"{0}|{1:F2}|{2:0}", {std::nan(""), kInfinity, -kInfinity}, "NaN|Infinity|-Infinity"},
        {"{0}", {-0.0}, "0"},
    });
    // Floats print as written, not as their widened binary value.
    EXPECT_EQ(CompositeFormat::Format("{0}|{1}", 0.1f, 2.5f).text, "0.1|2.5");
}

// Rounding looks at the stored binary value. 0.125 is exact, so F2 sees a true tie and gives 0.13;
// 1.005 is stored slightly below its decimal spelling and gives 1.00. A negative value that rounds
// to zero drops its sign, as -0.001 does.
TEST(CompositeFormatTest, StandardDoubleFormatsRoundTheExactValueHalfAway) {
    ExpectFormats({
        {"{0:F0}|{1:F0}|{2:F0}|{3:F0}", {2.5, -2.5, 0.5, 1.5}, "3|-3|1|2"},
        {"{0:F2}|{1:F2}|{2:F}", {0.125, 1.005, 3.14159}, "0.13|1.00|3.14"},
        {"{0:F20}", {0.1}, "0.10000000000000000555"},
        {"{0:F0}", {1e20}, "100000000000000000000"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:N}|{1:N0}", {1234.5, 999999.5}, "1,234.50|1,000,000"},
        {"{0:P}|{1:P1}", {0.5, -0.1234}, "50.00 %|-12.3 %"},
        {"{0:E2}|{1:E}|{2:e1}", {1234.5678, 0.0, -0.000123}, "1.23E+003|0.000000E+000|-1.2e-004"},
        {"{0:G6}|{1:G3}|{2:G3}|{3:G2}",
         {1234.5678, 0.00001234, 123456789.0, 0.5},
         "1234.57|1.23E-05|1.23E+08|0.5"},
        {"{0:R}", {0.1}, "0.1"},
    });
}

// Digits fill placeholders from the right, so 12345 in 0-00 gives 123-45. Each comma after the
// last digit placeholder divides by 1000: 1234567 becomes 1,235 with one and 1 with two.
// Semicolons separate positive, negative and zero sections, and the negative section supplies its
// own sign, hence (5). Cutting to 15 significant digits first makes 1.005 round to 1.01 here,
// unlike under F2.
TEST(CompositeFormatTest, CustomFormats) {
    ExpectFormats({
        {"{0:00}|{1:00}|{2:00}", {int64_t{5}, int64_t{123}, int64_t{-5}}, "05|123|-05"},
        {"[{0:#}]|{0:0}|{1:00.0}", {int64_t{0}, 5.0}, "[]|0|05.0"},
        {"{0:#,##0}|{1:#,##0}|{0:#,#}", {int64_t{1234567}, int64_t{12}}, "1,234,567|12|1,234,567"},
        {"{0:#,##0,}|{0:0,,}", {int64_t{1234567}}, "1,235|1"},
        {"{0:0-00}|{1:Level 0}", {int64_t{12345}, int64_t{5}}, "123-45|Level 5"},
        {"{0:'#'0}|{0:\\#0}|{0:0%}", {int64_t{7}}, "#7|#7|700%"},
        {"{0:0;(0)}|{1:0;(0);zero}|{2:+0;-0}", {int64_t{-5}, int64_t{0}, int64_t{3}}, "(5)|zero|+3"},
        {"{0:0.00}|{1:#,##0.0}|{2:0.0%}", {3.14159, 1234.5, 0.125}, "3.14|1,234.5|12.5%"},
        {"{0:#.##}|{0:0.##}|{1:0.##}", {0.25, 1.0}, ".25|0.25|1"},
        {"{0:0}|{1:0}|{2:0.0}|{3:0.00}", {0.5, 2.5, -0.5, -0.001}, "1|3|-0.5|0.00"},
        // A double gives a custom format 15 significant digits, as in .NET.
        {"{0:0.00}|{1:0.################}", {1.005, 0.1 + 0.2}, "1.01|0.3"},
    });
}

TEST(CompositeFormatTest, ConvenienceOverloadConvertsArguments) {
    const std::string name = "Ann";
    const FormatResult result =
        CompositeFormat::Format("{0} {1} {2:0.0} {3} {4} {5}", name, 7, 2.25f, true, "lit", uint64_t{9});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "Ann 7 2.3 True lit 9");
    // Doubled braces are still collapsed when there are no arguments.
    EXPECT_EQ(CompositeFormat::Format("plain {{}}").text, "plain {}");
}

TEST(CompositeFormatTest, ErrorsAreReportedNotThrown) {
    const struct {
        std::string format;
        std::string_view error;
    } cases[] = {
        {"{", CompositeFormat::kFormatError},         {"abc {0", CompositeFormat::kFormatError},
        {"}", CompositeFormat::kFormatError},         {"a } b", CompositeFormat::kFormatError},
        {"{a}", CompositeFormat::kFormatError},       {"{ 0}", CompositeFormat::kFormatError},
        {"{-1}", CompositeFormat::kFormatError},      {"{0,}", CompositeFormat::kFormatError},
        {"{0,-}", CompositeFormat::kFormatError},     {"{0:x{y}", CompositeFormat::kFormatError},
        {"{0 1}", CompositeFormat::kFormatError},     {"{2}", CompositeFormat::kIndexError},
        {"ok {0} {2}", CompositeFormat::kIndexError}, {"{0:D}", CompositeFormat::kSpecifierError},
        {"{0:X2}", CompositeFormat::kSpecifierError}, {"{1:Q}", CompositeFormat::kSpecifierError},
    };
    // Argument 0 is a double and argument 1 an integer, so D and X2 fail on the first because of
    // its type, Q fails on the second as an unknown specifier, and index 2 is just past the end.
    const std::vector<FormatArg> args{1.5, int64_t{2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("format \"" + c.format + "\"");
        const FormatResult result = CompositeFormat::Format(c.format, args);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        // Text already produced is discarded: "ok {0} {2}" fails at its last item and returns
        // nothing of the first.
        EXPECT_EQ(result.text, "");
    }
    EXPECT_EQ(CompositeFormat::Format("{0}").error, CompositeFormat::kIndexError);
}

TEST(CompositeFormatTest, AResultPastTheLengthLimitIsAnError) {
    // The widest item .NET allows is kept; a short format of many of them is not.
    const FormatResult widest = CompositeFormat::Format("<{0,999999}>", "x");
    ASSERT_TRUE(widest.ok);
    // The padded item takes 999999 characters and the two angle brackets add the rest.
    EXPECT_EQ(widest.text.size(), 1000001u);
    std::string many;
    // A hundred items of 999999 characters would need 99,999,900 in all, from a format string of
    // only 1,100.
    for (int i = 0; i < 100; ++i) {
        many += "{0,-999999}";
    }
    const FormatResult result = CompositeFormat::Format(many, "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, CompositeFormat::kLengthError);
    EXPECT_EQ(result.text, "");
}

}  // namespace
}  // namespace Engine
