/*
 * Checks typed key-value storage through static OfflineData calls, whose values end up in the
 * settings of the test world. The fixture builds a world before each test body, so the static
 * calls have settings to work on. The tests store a value through one typed call and read it back
 * through another, or straight from the world.
 */
#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/SaveString.h"

namespace Kavora {
namespace {

class OfflineDataTest : public ::testing::Test {
protected:
    Engine::Testing::TestWorld test;
};

TEST_F(OfflineDataTest, BooleansShareTheIntegerKeysAndOnlyOneIsTrue) {
    // The default covers a key without an integer, so a stored 2 reads as false even when the
    // default is true.
    OfflineData::SetInt("flag", 2);
    EXPECT_FALSE(OfflineData::GetBool("flag"));
    EXPECT_FALSE(OfflineData::GetBool("flag", true));

    OfflineData::SetBool("flag", true);
    EXPECT_EQ(OfflineData::GetInt("flag"), 1);
    EXPECT_TRUE(OfflineData::GetBool("flag"));
    OfflineData::SetBool("flag", false);
    // Reading 0 and not the default 7 shows that storing false writes an integer and does not
    // remove the key.
    EXPECT_EQ(OfflineData::GetInt("flag", 7), 0);

    // A key never stored gives the default, for booleans through the integer 1 or 0.
    EXPECT_TRUE(OfflineData::GetBool("never", true));
    EXPECT_FALSE(OfflineData::GetBool("never"));
    // A string under the key is not an integer: the default again.
    OfflineData::SetString("text", "1");
    EXPECT_TRUE(OfflineData::GetBool("text", true));
}

TEST_F(OfflineDataTest, ValuesPersistInTheWorldsSettings) {
    OfflineData::SetString(SaveString::KVUID, "kv-1");
    OfflineData::SetFloat("volume", 0.25f);
    // The literal pins the text behind SaveString::KVUID; changing that constant would lose values
    // already saved under the old key.
    EXPECT_EQ(test.GetWorld().GetSettings().GetString("KVUID"), "kv-1");
    EXPECT_EQ(OfflineData::GetFloat("volume", 1.0f), 0.25f);
    EXPECT_TRUE(OfflineData::ContainsKey("KVUID"));
    OfflineData::ClearKey("KVUID");
    EXPECT_FALSE(OfflineData::ContainsKey("KVUID"));
    EXPECT_EQ(OfflineData::GetString("KVUID", "none"), "none");
    EXPECT_TRUE(test.Logs().empty());
}

TEST_F(OfflineDataTest, AnEmptyKeyIsRefusedBySettersAndAnsweredWithTheDefault) {
    OfflineData::SetString("", "x");
    OfflineData::SetFloat("", 1.0f);
    OfflineData::SetInt("", 1);
    OfflineData::SetBool("", true);
    // The whole list is compared, so each refused call must log exactly once, and SetBool must
    // report under its own name although booleans are kept as integers.
    EXPECT_EQ(test.Errors(), (std::vector<std::string>{
                                 "[Kavora]KavoraOfflineData - SetString: Key can't null",
                                 "[Kavora]KavoraOfflineData - SetFloat: Key can't null",
                                 "[Kavora]KavoraOfflineData - SetInt: Key can't null",
                                 "[Kavora]KavoraOfflineData - SetBool: Key can't null",
                             }));
    EXPECT_FALSE(OfflineData::ContainsKey(""));
    EXPECT_EQ(OfflineData::GetString("", "fallback"), "fallback");
    EXPECT_EQ(OfflineData::GetInt("", 3), 3);
    EXPECT_EQ(OfflineData::GetFloat("", 1.5f), 1.5f);
    EXPECT_TRUE(OfflineData::GetBool("", true));
}

}  // namespace
}  // namespace Kavora
