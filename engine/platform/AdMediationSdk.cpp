/*
 * Turns reports from an SDK implementation into the events its subscribers hear. The Raise helpers
 * pick the event for an ad unit's format and raise it directly on the calling thread.
 * ReportImpression does the same for the main-thread channel, but sends a worker report through
 * the main-thread queue, so its event comes later. A token owned by the SDK tells such a late
 * report whether the SDK still exists.
 */
#include "engine/platform/AdMediationSdk.h"

#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThreadQueue.h"

namespace Engine {

// The token's value is never read; only its lifetime counts. This object holds the one strong
// reference, so the token expires when the SDK is destroyed.
AdMediationSdk::AdMediationSdk(MainThreadQueue& mainThread)
    : mainThread_(&mainThread), alive_(std::make_shared<const bool>(true)) {}

AdMediationSdk::~AdMediationSdk() = default;

void AdMediationSdk::ReportImpression(const std::string& adUnitId, const AdImpressionData& data,
                                      ImpressionChannel channel) {
    if (channel == ImpressionChannel::MainThread) {
        OnImpressionTracked.Raise(adUnitId, data);
        return;
    }
    // Made here, so the worker thread only moves it into the queue; it runs on the main thread.
    std::function<void()> report = [alive = std::weak_ptr<const bool>(alive_), self = this, adUnitId, data] {
        // Checked when the task runs, not when it is posted, and before the raw self pointer is
        // used. Checking and raising both happen on the main thread.
        if (!alive.expired()) {
            self->OnImpressionTrackedInBackground.Raise(adUnitId, data);
        }
    };
    MainThreadQueue* queue = mainThread_;
    std::thread worker;
    try {
        // The lambda refers to the local report, which is valid only because the join below keeps
        // this function from returning first.
        worker = std::thread([queue, &report] { queue->Post(std::move(report)); });
    } catch (const std::system_error& error) {
        Log::Error(std::string("No worker thread for a background impression report, posted from here: ") +
                       error.what(),
                   "ad mediation SDK");
        // The std::thread constructor threw, so the lambda never ran and the report has not been
        // moved from. It takes the same queue and is still raised at a later drain, not here.
        queue->Post(std::move(report));
        return;
    }
    // Waiting also means that the report is already queued when the caller continues. A joinable
    // std::thread that is destroyed would end the process.
    worker.join();
}

// The height goes out with the banner event alone; for the other formats it is ignored.
void AdMediationSdk::RaiseLoaded(AdFormat format, const std::string& adUnitId, float bannerHeight) {
    switch (format) {
        case AdFormat::Banner:
            OnBannerLoaded.Raise(adUnitId, bannerHeight);
            break;
        case AdFormat::Interstitial:
            OnInterstitialLoaded.Raise(adUnitId);
            break;
        case AdFormat::RewardedVideo:
            OnRewardedVideoLoaded.Raise(adUnitId);
            break;
    }
}

void AdMediationSdk::RaiseLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) {
    switch (format) {
        case AdFormat::Banner:
            OnBannerFailed.Raise(adUnitId, error);
            break;
        case AdFormat::Interstitial:
            OnInterstitialFailed.Raise(adUnitId, error);
            break;
        case AdFormat::RewardedVideo:
            OnRewardedVideoFailed.Raise(adUnitId, error);
            break;
    }
}

void AdMediationSdk::RaiseClicked(AdFormat format, const std::string& adUnitId) {
    switch (format) {
        case AdFormat::Banner:
            OnBannerClicked.Raise(adUnitId);
            break;
        case AdFormat::Interstitial:
            OnInterstitialClicked.Raise(adUnitId);
            break;
        case AdFormat::RewardedVideo:
            OnRewardedVideoClicked.Raise(adUnitId);
            break;
    }
}

// A banner matches neither branch, so the call returns without raising anything, as in RaiseClosed
// and RaiseExpired.
void AdMediationSdk::RaiseShown(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Interstitial) {
        OnInterstitialShown.Raise(adUnitId);
    } else if (format == AdFormat::RewardedVideo) {
        OnRewardedVideoShown.Raise(adUnitId);
    }
}

void AdMediationSdk::RaiseClosed(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Interstitial) {
        OnInterstitialDismissed.Raise(adUnitId);
    } else if (format == AdFormat::RewardedVideo) {
        OnRewardedVideoClosed.Raise(adUnitId);
    }
}

void AdMediationSdk::RaiseExpired(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Interstitial) {
        OnInterstitialExpired.Raise(adUnitId);
    } else if (format == AdFormat::RewardedVideo) {
        OnRewardedVideoExpired.Raise(adUnitId);
    }
}

}  // namespace Engine
