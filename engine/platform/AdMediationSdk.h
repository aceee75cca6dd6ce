#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/events/Event.h"
#include "engine/platform/PlatformFwd.h"
#include "engine/platform/ads/AdError.h"
#include "engine/platform/ads/AdFormat.h"
#include "engine/platform/ads/AdImpressionData.h"
#include "engine/platform/ads/AdRequestOptions.h"

namespace Engine {

// The thread on which the SDK reports an impression: its main-thread notification, or its
// background one (which it raises on a worker thread of its own).
enum class ImpressionChannel { MainThread, WorkerThread };

// The ad mediation SDK: it loads and shows banners, interstitials and rewarded videos for ad unit
// ids and reports what happened through the notifications below.
//
// Threads: calls come from the main thread, and every notification is raised on the main thread,
// never inside the call that caused it. The one exception in the phones' SDKs, the background
// impression report, is handed over here: an implementation reports it from its worker thread
// through ReportImpression, and OnImpressionTrackedInBackground is raised on the main thread when
// the world's main-thread queue is next drained (at the start of the next frame). An impression
// is reported on one of the two channels, never on both, so a handler subscribed to both sees
// each impression once.
class AdMediationSdk {
public:
    using AdUnitIds = std::vector<std::string>;

    // The queue takes the background impression reports to the main thread; it outlives the SDK.
    explicit AdMediationSdk(MainThreadQueue& mainThread);
    virtual ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    // ---- set-up ----
    // Starts the SDK; OnInitialized follows once it is ready for requests.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Readies the format's plug-ins for these ad units, before they are requested.
    virtual void LoadPlugins(AdFormat format, const AdUnitIds& adUnitIds) = 0;

    // ---- banners ----
    // Loads a banner at that screen position, at most that large; the SDK refreshes it on its
    // own (see SetBannerAutorefresh) and reports each load. It stays hidden until shown.
    virtual void RequestBanner(const std::string& adUnitId, BannerPosition position, AdSize maxSize,
                               const AdKeywords& keywords) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Whether the SDK loads a new banner now and then while one is shown (on by default).
    virtual void SetBannerAutorefresh(const std::string& adUnitId, bool enabled) = 0;

    // ---- interstitials ----
    virtual void RequestInterstitial(const std::string& adUnitId, const AdKeywords& keywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows the loaded interstitial; without one, OnInterstitialFailed reports it.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // ---- rewarded videos ----
    virtual void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoOptions& options) = 0;
    virtual bool IsRewardedVideoReady(const std::string& adUnitId) const = 0;
    // Plays the loaded video; without one, OnRewardedVideoFailedToPlay reports it. The custom
    // data ("" for none) goes to the reward's server-side check.
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

    // The ads to draw when the SDK has no screen of its own (a desktop stand-in), else nullptr.
    virtual AdScreen* Screen() { return nullptr; }

    // ---- notifications (main thread) ----
    Event<> OnInitialized;

    Event<const std::string&, float> OnBannerLoaded;  // ad unit id, the banner's height
    Event<const std::string&, const AdError&> OnBannerFailed;
    Event<const std::string&> OnBannerClicked;

    Event<const std::string&> OnInterstitialLoaded;
    Event<const std::string&, const AdError&> OnInterstitialFailed;  // to load, or to show
    Event<const std::string&> OnInterstitialShown;
    Event<const std::string&> OnInterstitialClicked;
    Event<const std::string&> OnInterstitialDismissed;
    Event<const std::string&> OnInterstitialExpired;  // a loaded one may no longer be shown

    Event<const std::string&> OnRewardedVideoLoaded;
    Event<const std::string&, const AdError&> OnRewardedVideoFailed;  // to load
    Event<const std::string&> OnRewardedVideoShown;
    Event<const std::string&, const AdError&> OnRewardedVideoFailedToPlay;
    Event<const std::string&> OnRewardedVideoClicked;
    Event<const std::string&> OnRewardedVideoClosed;
    Event<const std::string&> OnRewardedVideoExpired;
    // Ad unit id, the reward's label and amount; the video was watched to its end.
    Event<const std::string&, const std::string&, float> OnRewardedVideoReceivedReward;

    // Ad unit id and the impression's data: the main-thread channel, and the background one as
    // handed to the main thread.
    Event<const std::string&, const AdImpressionData&> OnImpressionTracked;
    Event<const std::string&, const AdImpressionData&> OnImpressionTrackedInBackground;

protected:
    // Reports one impression on the channel. MainThread: OnImpressionTracked at once (call it on
    // the main thread). WorkerThread: a worker thread posts the report to the main-thread queue
    // and ends before this call returns; OnImpressionTrackedInBackground follows at the queue's
    // next drain, unless the SDK is gone by then. Should no thread be had, the report is posted
    // from the calling thread, with an error line.
    void ReportImpression(const std::string& adUnitId, const AdImpressionData& data,
                          ImpressionChannel channel);

    // The notification of each kind in the ad unit's format, for the SDKs that raise their own.
    // Loaded: a banner's carries its height. Shown, closed (dismissed, for interstitials) and
    // expired: full-screen formats only; a banner has none, and nothing is raised.
    void RaiseLoaded(AdFormat format, const std::string& adUnitId, float bannerHeight);
    void RaiseLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error);
    void RaiseClicked(AdFormat format, const std::string& adUnitId);
    void RaiseShown(AdFormat format, const std::string& adUnitId);
    void RaiseClosed(AdFormat format, const std::string& adUnitId);
    void RaiseExpired(AdFormat format, const std::string& adUnitId);

private:
    MainThreadQueue* mainThread_;
    // Expires with the SDK, so that a report still queued then is dropped.
    std::shared_ptr<const bool> alive_;
};

}  // namespace Engine
