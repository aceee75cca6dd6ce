/*
 * Checks what the desktop reports about the device: an id kept in a file of the data folder, an
 * advertising id, the model, locale and reachability. The id tests build several worlds on one
 * folder, so an id can pass between them through the file alone. The other tests hand settings to
 * the facts directly, except the last, which writes a settings file and lets the world's platform
 * pick it up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/crypto/Uuid.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopDeviceFacts.h"
#include "platform/desktop/DesktopObjectBridge.h"

namespace Desktop {
namespace {

// Gives the first line without its line break, or an empty string when the file cannot be opened.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// Builds a new world on the folder for each call, so a second call can return the same id only by
// reading what the first one kept.
std::string DeviceIdIn(const std::filesystem::path& folder) {
    Engine::Testing::TestWorld test;
    test.GetWorld().Folders().SetPersistent(folder);
    DesktopDeviceFacts facts(test.GetWorld(), {}, "");
    const std::string id = facts.UniqueDeviceId();
    EXPECT_EQ(facts.UniqueDeviceId(), id);
    EXPECT_TRUE(test.Errors().empty());
    return id;
}

TEST(DesktopDeviceFactsTest, DeviceIdIsMadeOnceAndKeptAcrossWorldsOnOneDataFolder) {
    Engine::Testing::TemporaryFolder folder;
    const auto data = folder / "data";  // made when the id is first kept
    const std::string first = DeviceIdIn(data);
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(first)) << first;
    // In the 8-4-4-4-12 form of a UUID, index 14 opens the third group (8 + 1 + 4 + 1) and holds
    // the version digit.
    EXPECT_EQ(first[14], '4');
    EXPECT_EQ(ReadFile(data / DesktopDeviceFacts::kDeviceIdFileName), first);
    // No temporary file may remain beside the kept id.
    EXPECT_FALSE(std::filesystem::exists(data / "device-id.tmp"));

    EXPECT_EQ(DeviceIdIn(data), first);
    EXPECT_NE(DeviceIdIn(folder / "elsewhere"), first);
}

TEST(DesktopDeviceFactsTest, ADamagedDeviceIdIsReplacedAndLogged) {
    Engine::Testing::TestWorld test;
    const auto file = test.DataFolder() / DesktopDeviceFacts::kDeviceIdFileName;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // facts look for it.
    std::ofstream(file) << "half-a-uu";
    DesktopDeviceFacts facts(test.GetWorld(), {}, "");
    const std::string id = facts.UniqueDeviceId();
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(id));
    EXPECT_EQ(ReadFile(file), id);
    EXPECT_TRUE(test.Logged("The kept device id is not a UUID"));
}

TEST(DesktopDeviceFactsTest, AnIdThatCannotBeKeptStillServesTheRun) {
    Engine::Testing::TestWorld test;
    const auto blocker = test.DataFolder() / "file";
    std::ofstream(blocker) << "x";
    test.GetWorld().Folders().SetPersistent(blocker / "data");  // under a file: cannot be made
    DesktopDeviceFacts facts(test.GetWorld(), {}, "");
    const std::string id = facts.UniqueDeviceId();
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(id));
    // Nothing could be written, so the repeated answer has to come from memory.
    EXPECT_EQ(facts.UniqueDeviceId(), id);
    EXPECT_TRUE(test.Logged("The new device id is not kept"));
}

TEST(DesktopDeviceFactsTest, AdvertisingIdIsUnsupportedUnlessSetAndThenAnswersLater) {
    Engine::Testing::TestWorld test;
    int answers = 0;
    Engine::AdvertisingIdAnswer answered;
    const auto handler = [&](const Engine::AdvertisingIdAnswer& answer) {
        ++answers;
        answered = answer;
    };

    DesktopDeviceFacts unsupported(test.GetWorld(), {}, "");
    // The false result tells the caller that no answer will come. The shared counter, exactly 1 at
    // the end, shows that this request did not reach the handler.
    EXPECT_FALSE(unsupported.RequestAdvertisingId(handler));

    PlatformSettings settings;
    settings.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    DesktopDeviceFacts supported(test.GetWorld(), settings, "");
    EXPECT_TRUE(supported.RequestAdvertisingId(handler));
    // The answer waits for the next frame and is not given inside the call.
    EXPECT_EQ(answers, 0);
    test.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answered.advertisingId, settings.advertisingId);
    EXPECT_TRUE(answered.trackingEnabled);
    EXPECT_EQ(answered.error, "");
}

TEST(DesktopDeviceFactsTest, ModelReachabilityAndSystemFollowTheSettings) {
    Engine::Testing::TestWorld test;
    DesktopDeviceFacts plain(test.GetWorld(), {}, "fr_FR.UTF-8");
    EXPECT_FALSE(plain.DeviceModel().empty());
    EXPECT_FALSE(plain.OperatingSystem().empty());
    EXPECT_EQ(plain.Locale(), "fr_FR.UTF-8");
    // The language is taken from the locale text passed as the third argument, here its "fr" part.
    EXPECT_EQ(plain.Language(), Engine::SystemLanguage::French);
    EXPECT_EQ(plain.Reachability(), Engine::NetworkReachability::ViaLocalNetwork);

    PlatformSettings settings;
    settings.offline = true;
    settings.deviceModel = "Pixel 7";
    DesktopDeviceFacts set(test.GetWorld(), settings, "");
    EXPECT_EQ(set.DeviceModel(), "Pixel 7");
    EXPECT_EQ(set.Reachability(), Engine::NetworkReachability::NotReachable);
}

// The suite's main gives every test world the desktop back end, with the data folder's settings.
TEST(DesktopDeviceFactsTest, WorldsStartOnTheDesktopStandInsWithTheDataFoldersSettings) {
    Engine::Testing::TestWorld test;
    // The world already exists when this file is written, but its platform is not asked for until
    // afterwards; the settings have to be in place before that.
    std::ofstream(test.DataFolder() / PlatformSettings::kFileName)
        << R"({"offline":true,"deviceModel":"Tab"})";
    Engine::Platform& platform = Engine::Platform::Of(test.GetWorld());
    ASSERT_NE(dynamic_cast<DesktopDeviceFacts*>(&platform.Facts()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopObjectBridge*>(&platform.Bridge()), nullptr);
    EXPECT_EQ(platform.Facts().Reachability(), Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(platform.Facts().DeviceModel(), "Tab");
}

}  // namespace
}  // namespace Desktop
