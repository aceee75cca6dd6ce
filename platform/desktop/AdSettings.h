#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/ads/AdError.h"
#include "engine/platform/ads/AdFormat.h"

namespace Desktop {

// How the desktop ad mediation stand-in behaves, for local play and tests: "ads.json" in the
// persistent data folder. Every member is optional; times are seconds of the world's steady time:
//   {"seed": 1, "fillRate": 0.9, "loadLatency": 1.5, "adLength": 5, "expiry": 0,
//    "bannerRefresh": 30, "showFailureRate": 0, "impressionChannel": "main",
//    "failureTexts": {"noFill": "...", "networkError": "...", "notInitialized": "...",
//                     "notReady": "...", "playbackError": "...", "internal": "..."},
//    "reward": {"label": "coins", "amount": 1},
//    "impression": {"network": "desktop", "currency": "USD", "precision": "estimated",
//                   "revenue": {"banner": 0.0002, "interstitial": 0.004, "rewardedVideo": 0.012}}}
// "loadLatency" is one number or a range [least, most], drawn per request.
struct AdSettings {
    static constexpr std::string_view kFileName = "ads.json";

    // The stand-in's own random source: one seed gives the same fills and latencies every run.
    std::uint64_t seed = 1;
    // The share of load requests that get an ad, 0 to 1.
    double fillRate = 0.9;
    double loadLatencyMin = 1.0;
    double loadLatencyMax = 1.0;
    // How long a full-screen ad plays.
    double adLength = 5.0;
    // How long a loaded interstitial or video stays showable; 0: for ever.
    double expiry = 0.0;
    // How often a shown banner loads a new one while its automatic refresh is on; 0: never.
    double bannerRefresh = 30.0;
    // The share of shows of a loaded full-screen ad that fail to play, 0 to 1.
    double showFailureRate = 0.0;
    Engine::ImpressionChannel impressionChannel = Engine::ImpressionChannel::MainThread;
    // The text of each failure; a code not listed reports its name.
    std::map<Engine::AdErrorCode, std::string> failureTexts = DefaultFailureTexts();
    std::string rewardLabel = "coins";
    float rewardAmount = 1.0f;
    std::string network = "desktop";
    std::string currency = "USD";
    std::string precision = "estimated";
    std::map<Engine::AdFormat, double> revenue = {{Engine::AdFormat::Banner, 0.0002},
                                                  {Engine::AdFormat::Interstitial, 0.004},
                                                  {Engine::AdFormat::RewardedVideo, 0.012}};

    static std::map<Engine::AdErrorCode, std::string> DefaultFailureTexts();

    // The settings of the file. A missing file gives the defaults quietly; one that cannot be
    // read, does not parse, nests too deep, is not an object or has a member of the wrong type or
    // out of its range gives the defaults (nothing of the file is used) and an error line naming
    // the file and the reason. Unknown members are ignored with an information line.
    static AdSettings LoadFrom(const std::filesystem::path& file);
    // The settings of a JSON text, or nullopt with the reason in `error`. The names of members it
    // does not know are added to `unknown` when given.
    static std::optional<AdSettings> Parse(std::string_view json, std::string& error,
                                           std::vector<std::string>* unknown = nullptr);

    // The text reported for a failure of that code.
    std::string FailureText(Engine::AdErrorCode code) const;
};

}  // namespace Desktop
