/*
 * Checks how the desktop's platform settings are read from a JSON file, overridden and queried for
 * a country. Loading always returns settings: a missing or bad file yields the defaults, and the
 * log tells the two apart. The fixture's world captures that log and supplies the folder the files
 * are written to.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/TestWorld.h"
#include "platform/desktop/PlatformSettings.h"

namespace Desktop {
namespace {

using Engine::LogLevel;

class PlatformSettingsTest : public ::testing::Test {
protected:
    // Replaces any earlier file of that name, so a loop can call it per case. The stream closes
    // within its statement, so the file is complete when the path is returned.
    std::filesystem::path Write(const std::string& text) {
        const auto file = test.DataFolder() / PlatformSettings::kFileName;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    Engine::Testing::TestWorld test;
};

TEST_F(PlatformSettingsTest, LoadsEveryMember) {
    const auto settings = PlatformSettings::LoadFrom(
        Write(R"({"installedPackages":["com.a","com.b"],"offline":true,"advertisingId":"ad-1",)"
              R"("country":"jp","deviceModel":"Pixel 7","future":{"x":1}})"));
    EXPECT_EQ(settings.installedPackages, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(settings.offline);
    EXPECT_EQ(settings.advertisingId, "ad-1");
    EXPECT_EQ(settings.country, "jp");
    EXPECT_EQ(settings.deviceModel, "Pixel 7");
    EXPECT_TRUE(test.Errors().empty());
    // An unknown member is only noted at Info level; it neither fails the load nor counts as an
    // error.
    EXPECT_TRUE(test.Logged("\"future\" is not known", LogLevel::Info));
}

TEST_F(PlatformSettingsTest, AMissingFileGivesTheDefaultsQuietly) {
    const auto settings = PlatformSettings::LoadFrom(test.DataFolder() / "none.json");
    EXPECT_TRUE(settings.installedPackages.empty());
    EXPECT_FALSE(settings.offline);
    // No file is a normal case, so not even an Info line is expected.
    EXPECT_TRUE(test.Logs().empty());
}

// Loading is all or nothing. Most cases put a valid "FR" ahead of the fault, and the country must
// still come out empty, so nothing read before the fault is kept. The index in a reason counts
// from 0: the 3 in ["com.a",3] is reported as [1].
TEST_F(PlatformSettingsTest, ABadFileGivesTheDefaultsAndSaysWhy) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"country":"FR","offline":"yes"})", "\"offline\" is not true or false"},
        {R"({"country":"FR","installedPackages":["com.a",3]})", "\"installedPackages\"[1] is not a string"},
        {R"({"country":"FR","installedPackages":"com.a"})", "\"installedPackages\" is not a list"},
        {R"({"country":["FR"]})", "\"country\" is not a string"},
        {R"({"country":"FR","advertisingId":null})", "\"advertisingId\" is not a string"},
        {R"(["country"])", "it is not a JSON object"},
        {R"({"country":"FR",)", "it does not parse"},
        {R"({"country":"FR","deep":[[[[[[[[[[1]]]]]]]]]]})", "it nests deeper than 8 levels"},
    };
    for (const auto& c : cases) {
        test.ClearLogs();
        const auto file = Write(c.json);
        const auto settings = PlatformSettings::LoadFrom(file);
        EXPECT_EQ(settings.country, "") << c.json;
        EXPECT_FALSE(settings.offline) << c.json;
        EXPECT_TRUE(settings.installedPackages.empty()) << c.json;
        // One bad file gives one error, and the lines below read that first entry.
        ASSERT_EQ(test.Errors().size(), 1u) << c.json;
        EXPECT_NE(test.Errors()[0].find(c.reason), std::string::npos) << test.Errors()[0];
        // The log's context names the file, so the reason itself need not.
        EXPECT_EQ(test.Logs()[0].context, file.string());
    }
}

TEST_F(PlatformSettingsTest, OverridesReplaceOnlyWhatTheyGive) {
    PlatformSettings settings;
    settings.installedPackages = {"com.a"};
    settings.country = "FR";
    settings.deviceModel = "Pixel";
    PlatformSettings::Overrides overrides;
    overrides.offline = true;
    overrides.installedPackages = std::vector<std::string>{"com.b", "com.c"};
    // Given but empty, which differs from not given: it replaces "FR" with "", while the device
    // model, left out, stays "Pixel".
    overrides.country = "";
    settings.ApplyOverrides(overrides);
    EXPECT_TRUE(settings.offline);
    EXPECT_EQ(settings.installedPackages, (std::vector<std::string>{"com.b", "com.c"}));
    EXPECT_EQ(settings.country, "");
    EXPECT_EQ(settings.deviceModel, "Pixel");
    EXPECT_EQ(settings.advertisingId, "");
}

// A country in the settings wins and is returned as written, so "jp" stays in lower case.
// Otherwise the part after the underscore in the locale is used: "fr_FR.UTF-8" gives "FR", and
// "C", which has none, gives "".
TEST_F(PlatformSettingsTest, CountryFromTheSettingsElseTheLocale) {
    PlatformSettings settings;
    EXPECT_EQ(settings.CountryFor("fr_FR.UTF-8"), "FR");
    EXPECT_EQ(settings.CountryFor("C"), "");
    settings.country = "jp";
    EXPECT_EQ(settings.CountryFor("fr_FR.UTF-8"), "jp");
}

}  // namespace
}  // namespace Desktop
