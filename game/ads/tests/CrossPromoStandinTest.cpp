#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoButton.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/tracking/TrackingManager.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinFixture.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-c9";

// Stream buffer iterators copy each byte, whitespace included. A file that cannot be opened gives
// an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The service fetches its promotions and their pictures from a running backend stand-in over the
// real network transport, with the desktop platform stand-ins (nothing installed).
class CrossPromoStandinTest : public Testing::StandinFixture {
protected:
    // The opener is replaced by a recording one, so a store address would be noted and not opened
    // on the desktop.
    CrossPromoStandinTest() : StandinFixture(kToken) {
        Engine::Platform::Of(test.GetWorld()).SetUrls(std::make_unique<Engine::RecordingUrlOpener>());
        SDK::TrackingManager::Instance()->Initialize(gameInfo);
        DeviceInfo::Instance().Init({});
    }
};

TEST_F(CrossPromoStandinTest, PromotionsAndPicturesArriveAndAnImpressionReachesItsLink) {
    // Without a listening port nothing below could succeed, so the test stops here.
    ASSERT_GT(standin.Port(), 0);
    CrossPromo& crossPromo = test.GetWorld().CreateObject("CrossPromo").AddComponent<CrossPromo>();
    crossPromo.CheckCrossPromoLink(gameInfo);
    ASSERT_TRUE(StepUntil([&] { return !crossPromo.IsChecking(); }));

    ASSERT_EQ(crossPromo.CpData().size(), 2u);
    EXPECT_EQ(crossPromo.GetGameName(0), "Bubble Parade");
    EXPECT_EQ(crossPromo.GetGameName(1), "Tower Stacker");
    const std::filesystem::path pictures = std::filesystem::path(PP_BACKEND_SCENARIOS) / "pictures";
    const std::filesystem::path cache = test.DataFolder() / "CrossPromoData";
    // Position 0 is cached without a number in its name and position 1 with one. Equal bytes show
    // that the download is stored as received, not encoded again.
    EXPECT_EQ(ReadBytes(cache / "data.bin"), ReadBytes(pictures / "promo-bubbles.png"));
    EXPECT_EQ(ReadBytes(cache / "data1.bin"), ReadBytes(pictures / "promo-stacker.png"));
    EXPECT_TRUE(crossPromo.HasTexture(0));
    EXPECT_TRUE(crossPromo.HasTexture(1));
    EXPECT_TRUE(test.Errors().empty()) << test.Errors().front();

    Testing::ExpectRequests(Received("promoFetch"), {{.token = "valid", .verdict = "ok"}});
    EXPECT_EQ(Received("promoPicture").size(), 2u);

    // This tile has no image or label attached; it still takes position 0 and reports its
    // impression.
    Engine::SceneObject& tile = test.GetWorld().CreateObject("tile");
    CrossPromoButton& button = tile.AddComponent<CrossPromoButton>();
    test.Step();
    EXPECT_EQ(button.index, 0);
    // The ping is not awaited by the tile, so the record is read only once none is in flight.
    ASSERT_TRUE(StepUntil([&] { return crossPromo.PingsInFlight() == 0; }));
    // The promotion's link gets no token, unlike the fetch.
    Testing::ExpectRequests(Received("trackingLink"),
                            {{.method = "GET", .path = "/track/impression/c101", .token = "absent"}});
}

}  // namespace
}  // namespace Kavora
