/*
 * Runs CheckRecordBody over request bodies as plain strings, with no server involved. It takes an
 * endpoint name and the raw body text and returns a list of violations, which is empty when the
 * body conforms. One test feeds it bodies that must give an empty list, the other feeds it broken
 * ones and looks for a phrase that names the breach. The wording of the messages is therefore part
 * of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordCheck.h"

namespace BackendStandin {
namespace {

using ::testing::HasSubstr;

// Unknown values are sent as empty strings and still conform; null in their place is a breach, as
// a case below shows for kvUid.
const std::string kAuth =
    R"({"advertisingId":"","developerDeviceId":"dev-1","bundleId":"com.quorvel.puzzleparade","platform":"Android",)"
    R"("country":"DE","device":"Desk","osVersion":"Linux 6","kvUid":"","facebookId":""})";

TEST(RecordCheckTest, ConformingBodiesPass) {
    EXPECT_THAT(CheckRecordBody("auth", kAuth), ::testing::IsEmpty());
    EXPECT_THAT(CheckRecordBody("remoteConfig",
                                R"({"bundleId":"b","kvUid":"k","platform":"Android","buildNumber":42})"),
                ::testing::IsEmpty());
    // The timeInMs value 1766400000000 is far above the int32 limit of 2147483647 and must pass,
    // while an oversized buildNumber must not.
    const std::string batch =
        R"({"bundleId":"b","country":"","device":"d","platform":"Android","kvUid":"k","osVersion":"o",)"
        R"("kvSdkVersion":"0.1.4","subMessages":[{"eventName":"open","value":"","timeInMs":1766400000000,)"
        R"("id":"u","cfgId":"localConfig","appVersion":"0.1.0-1","level":""}]})";
    EXPECT_THAT(CheckRecordBody("trackingEvent", batch), ::testing::IsEmpty());
    EXPECT_THAT(CheckRecordBody("trackingXpromo", batch), ::testing::IsEmpty());
    // Whitespace inside strings is no layout.
    EXPECT_THAT(CheckRecordBody("promoFetch", R"({"kvUid":"a b","platform":"Android","bundleId":"x"})"),
                ::testing::IsEmpty());
    // An endpoint without a record body is told apart by TakesRecordBody, not by an empty
    // violation list.
    EXPECT_FALSE(TakesRecordBody("configFile"));
}

TEST(RecordCheckTest, EachBreachOfTheConventionsIsNamed) {
    struct Case {
        const char* endpoint;
        std::string body;
        const char* violation;
    };
    // Some pairs differ in one detail only: the same three promoFetch members fail when reordered,
    // when one is missing and when one is added. The number 4294967296 is a valid JSON integer but
    // too wide for int32, whereas "42" has the wrong type. The last body is 40 arrays deep.
    const std::vector<Case> cases = {
        {"auth", "", "empty body"},
        {"auth", "{\"advertisingId\": \"\"}", "not compact"},
        {"auth", "{\"kvuid\":", "not JSON"},
        {"auth", "[1,2]", "not a JSON object"},
        {"promoFetch", R"({"platform":"Android","kvUid":"k","bundleId":"x"})", "in this order"},
        {"promoFetch", R"({"kvUid":"k","platform":"Android"})", "expected [kvUid,platform,bundleId]"},
        {"promoFetch", R"({"kvUid":"k","platform":"Android","bundleId":"x","extra":1})", "members are"},
        {"promoFetch", R"({"kvUid":null,"platform":"Android","bundleId":"x"})", "never null"},
        {"promoFetch", R"({"kvUid":"k","kvUid":"k","platform":"Android","bundleId":"x"})", "twice"},
        {"remoteConfig", R"({"bundleId":"b","kvUid":"k","platform":"Android","buildNumber":"42"})",
         "buildNumber must be a JSON integer"},
        {"remoteConfig", R"({"bundleId":"b","kvUid":"k","platform":"Android","buildNumber":4294967296})",
         "int32"},
        {"trackingEvent",
         R"({"bundleId":"b","country":"","device":"d","platform":"A","kvUid":"k","osVersion":"o",)"
         R"("kvSdkVersion":"0.1.4","subMessages":[{"eventName":"open","value":"","timeInMs":1.5,"id":"u",)"
         R"("cfgId":"c","appVersion":"v","level":""}]})",
         "subMessages[0].timeInMs"},
        {"auth", std::string(40, '[') + std::string(40, ']'), "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto violations = CheckRecordBody(c.endpoint, c.body);
        // A failed assertion leaves the whole test, so later cases do not run; the trace above
        // shows which body it was.
        ASSERT_FALSE(violations.empty());
        // One body may break several rules, so the messages are joined and the expected phrase may
        // stand in any of them.
        std::string all;
        for (const auto& v : violations) {
            all += v + "\n";
        }
        EXPECT_THAT(all, HasSubstr(c.violation));
    }
}

}  // namespace
}  // namespace BackendStandin
