// g++ 12 destroys a lambda written inside a co_await expression twice, so whatever it captured is
// freed twice. Until refuses a temporary condition at compile time; for the tasks that take a
// callback, the sources are searched: no lambda between a co_await and the end of its statement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/tasks/Waits.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::IsEmpty;

template <class Argument>
concept UntilAccepts = requires(Argument&& argument) {
    Until(std::forward<Argument>(argument));
};

const auto kCondition = [] { return true; };
using Condition = decltype(kCondition);
static_assert(UntilAccepts<const Condition&> && UntilAccepts<std::function<bool()>&>);
static_assert(!UntilAccepts<Condition> && !UntilAccepts<std::function<bool()>>,
              "a temporary condition must not compile");

// Spelled in two pieces, so that this file does not find itself.
const std::string kAwait = std::string("co_") + "await";

// The source without its line comments (a "//" after ':' is a URL, not a comment).
std::string WithoutLineComments(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0 && (i == 0 || text[i - 1] != ':')) {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        }
        code += text[i];
    }
    return code;
}

// Each statement that awaits a lambda written inside it, from its co_await to its first ';'.
std::vector<std::string> AwaitedLambdas(const std::string& source) {
    static const std::regex lambda(R"(\[[^\[\];]*\]\s*(\(|\{|mutable\b|->))");
    const std::string code = WithoutLineComments(source);
    std::vector<std::string> found;
    for (std::size_t at = code.find(kAwait); at != std::string::npos; at = code.find(kAwait, at + 1)) {
        const std::string statement = code.substr(at, code.find(';', at) - at);
        if (std::regex_search(statement, lambda)) {
            found.push_back(statement.substr(0, statement.find('\n')));
        }
    }
    return found;
}

TEST(AwaitedLambdaTest, TheSearchFindsALambdaInsideTheAwaitedExpressionOnly) {
    const struct {
        std::string source;
        bool found;
    } cases[] = {
        {kAwait + " Load(path, [this](std::string text) { Keep(text); });", true},
        {kAwait + " Until([&] {\n    return done;\n});", true},
        {kAwait + " Call([] mutable { return 1; });", true},
        {"const auto keep = [this](std::string text) { Keep(text); };\n" + kAwait + " Load(path, keep);",
         false},
        {kAwait + " finger.Drag(pieces[next++], zone->Position());", false},
        {kAwait + " Delay(1.0);  // not [this] { ... }\nauto later = [this] { Go(); };", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AwaitedLambdas(c.source).empty(), !c.found) << c.source;
    }
}

TEST(AwaitedLambdaTest, NoSourceAwaitsALambdaWrittenInsideTheExpression) {
    const std::filesystem::path root = TestWorld::ContentFolder().parent_path();
    std::vector<std::string> offending;
    std::size_t searched = 0;
    for (const char* folder : {"engine", "game", "app", "platform", "backend", "bench", "fuzz"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            ++searched;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string source{std::istreambuf_iterator<char>(in), {}};
            for (const std::string& statement : AwaitedLambdas(source)) {
                offending.push_back(entry.path().lexically_relative(root).generic_string() + ": " +
                                    statement);
            }
        }
    }
    EXPECT_GT(searched, 100u);
    EXPECT_THAT(offending, IsEmpty()) << "name the callable first: const auto done = [...] {...};";
}

}  // namespace
}  // namespace Engine::Testing
