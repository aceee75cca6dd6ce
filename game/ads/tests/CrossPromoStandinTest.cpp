#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/testing/StandinProcess.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoButton.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tests/StandinClient.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-c9";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The service fetches its promotions and their pictures from a running backend stand-in over the
// real network transport, with the desktop platform stand-ins (nothing installed).
class CrossPromoStandinTest : public ::testing::Test {
protected:
    CrossPromoStandinTest() : standin(test.DataFolder() / "standin.sqlite", kToken) {
        gameInfo.apiURL = Engine::Base64::Encode(standin.BaseUrl());
        gameInfo.kavoraToken = kToken;
        Engine::Platform::Of(test.GetWorld()).SetUrls(std::make_unique<Engine::RecordingUrlOpener>());
        SDK::TrackingManager::Instance()->Initialize(gameInfo);
        DeviceInfo::Instance().Init({});
    }

    bool StepUntil(const std::function<bool()>& done) { return client.StepUntil(done); }

    nlohmann::json Requests(const std::string& endpoint) {
        Engine::HttpRequest request(standin.BaseUrl() + "admin/requests?endpoint=" + endpoint, "GET");
        Utils::Send(request);
        EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
        return nlohmann::json::parse(request.Text(), nullptr, false);
    }

    Engine::Testing::TestWorld test;
    ::Kavora::Testing::StandinClient client{test};
    BackendStandin::Testing::StandinProcess standin;
    GameInfo gameInfo;
};

TEST_F(CrossPromoStandinTest, PromotionsAndPicturesArriveAndAnImpressionReachesItsLink) {
    ASSERT_GT(standin.Port(), 0);
    CrossPromo& crossPromo = test.GetWorld().CreateObject("CrossPromo").AddComponent<CrossPromo>();
    crossPromo.CheckCrossPromoLink(gameInfo);
    ASSERT_TRUE(StepUntil([&] { return !crossPromo.IsChecking(); }));

    ASSERT_EQ(crossPromo.CpData().size(), 2u);
    EXPECT_EQ(crossPromo.GetGameName(0), "Bubble Parade");
    EXPECT_EQ(crossPromo.GetGameName(1), "Tower Stacker");
    const std::filesystem::path pictures = std::filesystem::path(PP_BACKEND_SCENARIOS) / "pictures";
    const std::filesystem::path cache = test.DataFolder() / "CrossPromoData";
    EXPECT_EQ(ReadBytes(cache / "data.bin"), ReadBytes(pictures / "promo-bubbles.png"));
    EXPECT_EQ(ReadBytes(cache / "data1.bin"), ReadBytes(pictures / "promo-stacker.png"));
    EXPECT_TRUE(crossPromo.HasTexture(0));
    EXPECT_TRUE(crossPromo.HasTexture(1));
    EXPECT_TRUE(test.Errors().empty()) << test.Errors().front();

    const nlohmann::json fetches = Requests("promoFetch");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0]["verdict"], "ok");
    EXPECT_EQ(fetches[0]["token"], "valid");
    EXPECT_EQ(Requests("promoPicture").size(), 2u);

    Engine::SceneObject& tile = test.GetWorld().CreateObject("tile");
    CrossPromoButton& button = tile.AddComponent<CrossPromoButton>();
    test.Step();
    EXPECT_EQ(button.index, 0);
    ASSERT_TRUE(StepUntil([&] { return crossPromo.PingsInFlight() == 0; }));
    const nlohmann::json pings = Requests("trackingLink");
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0]["path"], "/track/impression/c101");
    EXPECT_EQ(pings[0]["method"], "GET");
    EXPECT_EQ(pings[0]["token"], "absent");
}

}  // namespace
}  // namespace Kavora
