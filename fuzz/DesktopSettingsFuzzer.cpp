// The desktop stand-ins' settings files against arbitrary text: "platform.json" and "ads.json" as
// the desktop back end loads them from the persistent data folder. A file that is not usable
// gives the defaults; what is used keeps every value within its documented range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"
#include "platform/desktop/AdSettings.h"
#include "platform/desktop/PlatformSettings.h"

namespace {

using Fuzz::Require;

// The stand-in's limit on a time it waits or plays.
constexpr double kMostSeconds = 24.0 * 60.0 * 60.0;

bool Within(double value, double least, double most) {
    return value >= least && value <= most;
}

void RequireUsable(const Desktop::AdSettings& ads) {
    Require(Within(ads.fillRate, 0.0, 1.0) && Within(ads.showFailureRate, 0.0, 1.0), "rates are shares");
    Require(Within(ads.loadLatencyMin, 0.0, kMostSeconds) &&
                Within(ads.loadLatencyMax, ads.loadLatencyMin, kMostSeconds),
            "the load latency is a range of times");
    Require(Within(ads.adLength, 0.0, kMostSeconds) && Within(ads.expiry, 0.0, kMostSeconds) &&
                Within(ads.bannerRefresh, 0.0, kMostSeconds),
            "the ad times are times");
    Require(std::isfinite(ads.rewardAmount) && ads.rewardAmount >= 0.0f, "the reward is an amount");
    for (const auto& [format, revenue] : ads.revenue) {
        Require(std::isfinite(revenue) && revenue >= 0.0, "a revenue is an amount");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzWorld world;
    const std::filesystem::path folder = world.DataFolder();
    (void)Desktop::PlatformSettings::LoadFrom(
        Fuzz::FuzzWorld::WriteFile(folder / Desktop::PlatformSettings::kFileName, data, size));
    RequireUsable(Desktop::AdSettings::LoadFrom(
        Fuzz::FuzzWorld::WriteFile(folder / Desktop::AdSettings::kFileName, data, size)));
    return 0;
}
