/*
 * Turns the events of an ad SDK into text that a test can compare in one go. The constructor
 * subscribes a lambda to each event it follows; the lambda formats the arguments and appends a
 * line, and Take hands over the lines and starts afresh. Impression events also store their data,
 * which Take leaves alone. Nothing is locked, so a test must not read while an event may still
 * arrive on another thread.
 */
#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/AdMediationSdk.h"

namespace Engine::Testing {

// Every notification of an ad mediation SDK as one line of text, in the order heard, with the
// impression data; for the tests of the SDK stand-ins.
class HeardAds {
public:
    // The lambdas hold `this` and no subscription handle is kept, so this object has to outlive
    // the last event the SDK raises.
    explicit HeardAds(AdMediationSdk& sdk) {
        sdk.OnInitialized.Subscribe([this] { Add("initialised"); });
        sdk.OnBannerLoaded.Subscribe([this](const std::string& id, float height) {
            Add("banner loaded " + id + " " + std::to_string(static_cast<int>(height)));
        });
        sdk.OnBannerFailed.Subscribe([this](const std::string& id, const AdError& e) {
            Add("banner failed " + id + ": " + e.message);
        });
        sdk.OnBannerClicked.Subscribe([this](const std::string& id) { Add("banner clicked " + id); });
        sdk.OnInterstitialLoaded.Subscribe(
            [this](const std::string& id) { Add("interstitial loaded " + id); });
        sdk.OnInterstitialFailed.Subscribe([this](const std::string& id, const AdError& e) {
            Add("interstitial failed " + id + ": " + e.message);
        });
        sdk.OnInterstitialShown.Subscribe([this](const std::string& id) { Add("interstitial shown " + id); });
        sdk.OnInterstitialClicked.Subscribe(
            [this](const std::string& id) { Add("interstitial clicked " + id); });
        sdk.OnInterstitialDismissed.Subscribe(
            [this](const std::string& id) { Add("interstitial dismissed " + id); });
        sdk.OnInterstitialExpired.Subscribe(
            [this](const std::string& id) { Add("interstitial expired " + id); });
        sdk.OnRewardedVideoLoaded.Subscribe([this](const std::string& id) { Add("video loaded " + id); });
        sdk.OnRewardedVideoFailed.Subscribe([this](const std::string& id, const AdError& e) {
            Add("video failed " + id + ": " + e.message);
        });
        sdk.OnRewardedVideoShown.Subscribe([this](const std::string& id) { Add("video shown " + id); });
        // Worded apart from "video failed", so a failure to play cannot pass for a failure to
        // load.
        sdk.OnRewardedVideoFailedToPlay.Subscribe([this](const std::string& id, const AdError& e) {
            Add("video failed to play " + id + ": " + e.message);
        });
        sdk.OnRewardedVideoClicked.Subscribe([this](const std::string& id) { Add("video clicked " + id); });
        sdk.OnRewardedVideoClosed.Subscribe([this](const std::string& id) { Add("video closed " + id); });
        sdk.OnRewardedVideoExpired.Subscribe([this](const std::string& id) { Add("video expired " + id); });
        // The amount loses its fraction: "v1", "coins" and 10.0 give "video reward v1 coins 10",
        // and 10.9 would give the same line.
        sdk.OnRewardedVideoReceivedReward.Subscribe(
            [this](const std::string& id, const std::string& label, float amount) {
                Add("video reward " + id + " " + label + " " + std::to_string(static_cast<int>(amount)));
            });
        sdk.OnImpressionTracked.Subscribe([this](const std::string& id, const AdImpressionData& data) {
            Add("impression " + id);
            impressions.push_back(data);
        });
        sdk.OnImpressionTrackedInBackground.Subscribe(
            [this](const std::string& id, const AdImpressionData& data) {
                Add("background impression " + id);
                impressions.push_back(data);
                // Tells about the latest background event only. It is also false before the first
                // one, so a test needs the "background impression" line as well.
                backgroundOnMainThread = std::this_thread::get_id() == mainThread_;
            });
    }

    HeardAds(const HeardAds&) = delete;
    HeardAds& operator=(const HeardAds&) = delete;

    // The lines heard since the last call.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

    // Holds both kinds of impression in the order heard, and grows until the test clears it.
    std::vector<AdImpressionData> impressions;
    bool backgroundOnMainThread = false;

private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    std::vector<std::string> lines_;
    // The thread that builds this object counts as the main one, so build it there.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace Engine::Testing
