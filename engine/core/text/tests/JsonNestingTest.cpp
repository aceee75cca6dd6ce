#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/text/JsonNesting.h"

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
