#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/text/JsonNesting.h"
#include "engine/core/text/JsonQuickParser.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// The parse's failure, or "" when the text parses.
std::string Failure(const std::string& text, bool viaParse) {
    try {
        bool tooDeep = false;
        const Json json = viaParse ? Json::parse(text) : JsonNesting::Parse<Json>(text, 8, tooDeep);
        return json.is_discarded() ? "discarded" : "";
    } catch (const Json::exception& failure) {
        return failure.what();
    }
}

// The same value with the same kinds throughout (5 is unsigned, -5 an integer, 5.0 a float).
void ExpectSame(const Json& built, const Json& parsed, const std::string& where) {
    ASSERT_EQ(built.type(), parsed.type()) << where;
    ASSERT_EQ(built.size(), parsed.size()) << where;
    if (built.is_object()) {
        for (auto b = built.begin(), p = parsed.begin(); b != built.end(); ++b, ++p) {
            ASSERT_EQ(b.key(), p.key()) << where;
            ExpectSame(b.value(), p.value(), where + "." + b.key());
        }
    } else if (built.is_array()) {
        for (std::size_t i = 0; i < built.size(); ++i) {
            ExpectSame(built[i], parsed[i], where + "[" + std::to_string(i) + "]");
        }
    } else {
        ASSERT_EQ(built, parsed) << where;
    }
}

// Every document of the game's content (the form the quick parse is for) gives what the library
// gives, and so do the small cases around it; texts outside its form are left to the library.
TEST(JsonNestingTest, TheQuickParseGivesWhatTheLibraryGives) {
    std::size_t documents = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Testing::TestWorld::ContentFolder())) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::optional<Json> quick = JsonQuickParser<Json>::Parse(text, 256);
        ASSERT_TRUE(quick.has_value()) << entry.path();
        ExpectSame(*quick, Json::parse(text), entry.path().string());
        ++documents;
    }
    EXPECT_GT(documents, 100u);
    for (const std::string text :
         {R"({"b": 1, "a": [true, false, null, -2, 0, -0, 18446744073709551615, -9223372036854775808]})",
          R"([2.5e-3, 1E5, 1e+2, -0.0, 0.1, 123456789.123456789, 1.7976931348623157e308])",
          R"({"x": 1, "y": {"z": [[], [{}]]}, "x": [2], "": ""})", R"(["\"\\\/\b\f\n\r\t", "é€😀"])",
          "\"\x7f\"", " \t\r\n[ 1 , 2 ]\n"}) {
        const std::optional<Json> quick = JsonQuickParser<Json>::Parse(text, 256);
        ASSERT_TRUE(quick.has_value()) << text;
        ExpectSame(*quick, Json::parse(text), text);
    }
    // Valid but outside the form (a \u escape, a whole number past 64 bits, a float too small
    // for a double, a byte order mark), or not JSON at all.
    for (const std::string text : {R"(["\u00e9"])",
                                   "18446744073709551616",
                                   "-9223372036854775809",
                                   "1e-400",
                                   "\xEF\xBB\xBF[1]",
                                   "",
                                   "[1,]",
                                   "01",
                                   "1.",
                                   ".5",
                                   "-",
                                   "[1] x",
                                   R"({"a":})",
                                   R"({a: 1})",
                                   "\"\xC0\xAF\"",
                                   "\"\xED\xA0\x80\"",
                                   "\"\xF4\x90\x80\x80\"",
                                   "\"\xE2\x82\"",
                                   "\"\x01\"",
                                   "[1e999]",
                                   "tru",
                                   "nul"}) {
        EXPECT_FALSE(JsonQuickParser<Json>::Parse(text, 256).has_value()) << text;
        EXPECT_EQ(Failure(text, false), Failure(text, true)) << text;
    }
    EXPECT_FALSE(JsonQuickParser<Json>::Parse("[[1]]", 1).has_value());
}

// The value built from the parser's events is the one Json::parse builds, member order and
// repeated member names included, and a text that is not JSON fails with the same message.
TEST(JsonNestingTest, ParsesAsTheLibraryParses) {
    for (const std::string text :
         {R"({"b": 1, "a": [true, false, null, -2, 18446744073709551615, 2.5e-3, "t\u00e9\n"], "c": {}})",
          R"({"x": 1, "y": {"z": [[], [{}]]}, "x": [2]})", R"("alone")", "42", "[]", "  {\"k\": \"v\"}  "}) {
        bool tooDeep = false;
        const Json built = JsonNesting::Parse<Json>(text, 8, tooDeep);
        EXPECT_FALSE(tooDeep) << text;
        EXPECT_EQ(built, Json::parse(text)) << text;
        EXPECT_EQ(built.dump(), Json::parse(text).dump()) << text;
    }
    for (const std::string text : {"", "{", R"({"a" 1})", "[1,]", "[1] 2", "1e999", R"(["\x"])"}) {
        EXPECT_NE(Failure(text, true), "") << text;
        EXPECT_EQ(Failure(text, false), Failure(text, true)) << text;
    }
}

// Up to the limit of open containers the text is built; one more is refused, and a syntax error
// after it still fails the text.
TEST(JsonNestingTest, CountsOpenContainersUpToTheLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    bool tooDeep = false;
    EXPECT_EQ(JsonNesting::Parse<Json>(nested(8), 8, tooDeep), Json::parse(nested(8)));
    EXPECT_FALSE(tooDeep);
    (void)JsonNesting::Parse<Json>(R"({"a": )" + nested(9) + "}", 9, tooDeep);
    EXPECT_TRUE(tooDeep);
    EXPECT_NE(Failure(nested(20) + ",", false), "");
}

}  // namespace
}  // namespace Engine
