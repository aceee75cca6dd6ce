/*
 * Compares recorded requests with a table of expectations, record by record at the same index. The
 * list's shape and length are settled first by fatal checks; the fields of a pair are then
 * compared by non-fatal ones, so one run can report several mismatches.
 */
#include "game/testing/ExpectedRequest.h"

#include <gtest/gtest.h>

namespace Kavora::Testing {
namespace {

void ExpectRequest(const ExpectedRequest& expected, const nlohmann::json& record) {
    const auto expectText = [&record](const char* field, const std::string& value) {
        if (!value.empty()) {
            EXPECT_EQ(record[field], value) << field;
        }
    };
    expectText("method", expected.method);
    expectText("path", expected.path);
    expectText("token", expected.token);
    expectText("contentType", expected.contentType);
    expectText("verdict", expected.verdict);
    if (expected.status) {
        EXPECT_EQ(record["status"], *expected.status);
    }
    expectText("body", expected.body);
    if (expected.members.empty()) {
        return;
    }
    const std::string sent = record["body"].get<std::string>();
    // ordered_json keeps the members in the order sent; plain json sorts them by key, which would
    // defeat the comparison of names below.
    const auto body = nlohmann::ordered_json::parse(sent);
    EXPECT_EQ(body.dump(), sent);  // compact, as sent
    std::vector<std::string> names;
    for (const auto& [name, value] : body.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, expected.members);
}

}  // namespace

void ExpectRequests(const nlohmann::json& records, const std::vector<ExpectedRequest>& expected) {
    ASSERT_TRUE(records.is_array()) << records;
    // Fatal because the loop indexes `records` by the rows of `expected`.
    ASSERT_EQ(records.size(), expected.size()) << records;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i) + ": " + records[i].dump());
        ExpectRequest(expected[i], records[i]);
    }
}

}  // namespace Kavora::Testing
