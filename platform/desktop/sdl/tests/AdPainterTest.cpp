// The desktop ad stand-in's full-screen ad drawn into memory: for each state of an ad, what a
// player must see is there (ink in the area of the badge, the format, the count-down, the close
// mark and the reward line) and what must not be is not. PP_TEST_DUMP=folder keeps each drawing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/testing/TestWorld.h"
#include "platform/desktop/sdl/AdPainter.h"
#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/SdlLibrary.h"
#include "platform/desktop/sdl/SdlRenderer.h"
#include "platform/desktop/sdl/SdlVideo.h"

namespace Desktop {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Box {
    int x, y, w, h;  // pixels from the top-left corner
};

// The areas of a 540 x 960 screen the drawing puts each thing in.
constexpr Box kBadge{16, 16, 72, 40};
constexpr Box kCorner{472, 12, 48, 48};
constexpr Box kFormat{54, 310, 432, 52};
constexpr Box kStatus{54, 488, 432, 60};
constexpr Box kCountDown{54, 636, 432, 36};

struct AdCase {
    const char* name;
    Engine::FullScreenAd ad;
    const char* format;
    const char* countDown;
    const char* status;
};

class AdPainterTest : public ::testing::TestWithParam<AdCase> {
protected:
    AdPainterTest() {
        video = SdlVideo::OpenSurface(SdlLibrary::Start(), kWidth, kHeight);
        renderer = std::make_unique<SdlRenderer>(
            test.GetWorld(), video,
            FontFinder::Chain(FontFinder::GameFolders(Engine::Testing::TestWorld::ContentFolder()),
                              FontFinder::SystemFolders()));
    }

    void Paint(const Engine::FullScreenAd& ad) {
        SDL_Renderer* sdl = video->Renderer();
        SDL_SetRenderDrawColor(sdl, 250, 240, 220, 255);  // a light game screen under the ad
        SDL_RenderClear(sdl);
        AdPainter(sdl, renderer->Texts()).Paint(ad, kWidth, kHeight);
        pixels = video->ReadPixels();
        ASSERT_NE(pixels, nullptr);
        if (const char* dump = std::getenv("PP_TEST_DUMP")) {
            renderer->SavePng(std::string(dump) + "/ad_" + GetParam().name + ".png");
        }
    }

    // How many pixels of the box the test says yes to.
    template <class Wanted>
    int Count(const Box& box, Wanted wanted) const {
        int count = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
            for (int x = box.x; x < box.x + box.w; ++x) {
                const std::uint8_t* p = row + x * 4;
                count += wanted(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count;
    }
    int White(const Box& box) const {
        return Count(box, [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; });
    }
    int Dark(const Box& box) const {
        return Count(box, [](int r, int g, int b) { return r + g + b < 200; });
    }
    int Green(const Box& box) const {
        return Count(box, [](int r, int g, int b) { return g > 100 && g > r + 40 && g > b + 40; });
    }

    Engine::Testing::TestWorld test;
    std::shared_ptr<SdlVideo> video;
    std::unique_ptr<SdlRenderer> renderer;
    SdlSurfacePtr pixels;
};

TEST_P(AdPainterTest, ShowsTheBadgeTheFormatTheCountDownTheCloseMarkAndTheReward) {
    ASSERT_TRUE(renderer->Fonts().Available()) << "no font: install fonts-noto-cjk";
    const AdCase& c = GetParam();
    EXPECT_EQ(AdPainter::FormatName(c.ad), c.format);
    EXPECT_EQ(AdPainter::CountDown(c.ad), c.countDown);
    EXPECT_EQ(AdPainter::Status(c.ad), c.status);
    Paint(c.ad);

    // "Ad" in dark letters on the yellow badge.
    EXPECT_GT(Count(kBadge, [](int r, int g, int b) { return r > 220 && g > 170 && b < 100; }), 1000);
    EXPECT_GT(Dark(kBadge), 30);
    // The format's name and the status line in white on the card.
    EXPECT_GT(White(kFormat), 300);
    // The ✕ (dark strokes on a white disc) only once the ad may be closed; the seconds before.
    if (c.ad.closable) {
        EXPECT_GT(White(kCorner), 600);
        EXPECT_GT(Dark(kCorner), 80);
    } else {
        EXPECT_LT(White(kCorner), 300);
        EXPECT_GT(White(kCorner), 20);
    }
    EXPECT_GT(White(kCountDown), 40);  // the seconds left, then "Tap to close"
    // "Reward granted" in green on a white strip, only for a video watched to its end.
    if (c.ad.rewarded) {
        EXPECT_GT(Green(kStatus), 200);
    } else {
        EXPECT_EQ(Green(kStatus), 0);
        EXPECT_GT(White(kStatus), 100);
    }
}

Engine::FullScreenAd Ad(Engine::AdFormat format, double remaining, bool closable, bool rewarded) {
    Engine::FullScreenAd ad;
    ad.format = format;
    ad.adUnitId = "unit";
    ad.length = 5.0;
    ad.remaining = remaining;
    ad.closable = closable;
    ad.rewarded = rewarded;
    return ad;
}

using Engine::AdFormat;
INSTANTIATE_TEST_SUITE_P(
    States, AdPainterTest,
    ::testing::Values(AdCase{"interstitial_playing", Ad(AdFormat::Interstitial, 3.2, false, false),
                             "Interstitial", "4 s", "The ad can be closed when it ends"},
                      AdCase{"interstitial_ended", Ad(AdFormat::Interstitial, 0.0, true, false),
                             "Interstitial", "", "Ad finished"},
                      AdCase{"video_playing", Ad(AdFormat::RewardedVideo, 0.4, true, false), "Rewarded video",
                             "1 s", "Watch to the end for the reward"},
                      AdCase{"video_watched", Ad(AdFormat::RewardedVideo, 0.0, true, true), "Rewarded video",
                             "", "Reward granted"}),
    [](const ::testing::TestParamInfo<AdCase>& state) { return std::string(state.param.name); });

}  // namespace
}  // namespace Desktop
