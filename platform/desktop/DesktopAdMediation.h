#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Random.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/ads/AdScreen.h"
#include "platform/desktop/AdSettings.h"

namespace Desktop {

// The ad mediation SDK of a desktop machine standing in for a phone, driven by "ads.json"
// (AdSettings) and the world's steady time, so that one seed gives the same run every time, and a
// headless run on the fixed-step clock goes through its ads in no wall time.
//
// - Initialize finishes at the next frame. Requests need the SDK initialised and a plug-in loaded
//   for the ad unit in its format; otherwise they fail at the next frame (NotInitialized,
//   Internal).
// - A load draws its latency and whether it fills (the fill rate; offline devices always fail
//   with NetworkError) when requested, and answers once the latency has passed. A request while
//   one loads is answered by that load; a request for an interstitial or video already loaded
//   answers "loaded" at the next frame.
// - A banner shown with an ad is one impression per ad; while it is shown with automatic refresh
//   on, a new ad is loaded every bannerRefresh seconds (a failed refresh keeps the old ad).
// - A loaded interstitial or video expires after `expiry` seconds unshown. Shown, it is the
//   full-screen ad of AdScreen: shown and impression at the next frame; a video that plays to its
//   end (adLength) grants its reward; an interstitial is closable once played to its end, a video
//   at any time (closed early: no reward). Unless a back end draws the ads, a full-screen ad closes
//   itself once played to its end. Showing with no ad loaded, or while another is on screen,
//   fails (OnInterstitialFailed, OnRewardedVideoFailedToPlay).
// - Impressions go out on the settings' channel, with data made from the settings, the country and
//   the application's version.
// Notifications are raised in the task phase of a frame, never inside the call that caused them;
// each is written to the log at information level.
class DesktopAdMediation final : public Engine::AdMediationSdk, public Engine::AdScreen {
public:
    // The world gives the time, the task phase, the device's reachability, the application's
    // version and the main-thread queue; it outlives the SDK.
    DesktopAdMediation(Engine::World& world, AdSettings settings, std::string country);
    ~DesktopAdMediation() override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadPlugins(Engine::AdFormat format, const AdUnitIds& adUnitIds) override;
    void RequestBanner(const std::string& adUnitId, Engine::BannerPosition position, Engine::AdSize maxSize,
                       const Engine::AdKeywords& keywords) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void SetBannerAutorefresh(const std::string& adUnitId, bool enabled) override;
    void RequestInterstitial(const std::string& adUnitId, const Engine::AdKeywords& keywords) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId,
                              const Engine::RewardedVideoOptions& options) override;
    bool IsRewardedVideoReady(const std::string& adUnitId) const override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;
    Engine::AdScreen* Screen() override { return this; }

    void SetDrawnByBackEnd(bool drawn) override { drawn_ = drawn; }
    std::optional<Engine::FullScreenAd> FullScreenAdShown() const override;
    void CloseFullScreenAd() override;
    void ClickFullScreenAd() override;
    std::optional<Engine::ShownBanner> BannerShown() const override;
    void ClickBanner() override;

    const AdSettings& Settings() const { return settings_; }

private:
    struct Unit {
        Engine::AdFormat format = Engine::AdFormat::Banner;
        bool loading = false;
        double loadDue = 0.0;
        std::optional<Engine::AdErrorCode> loadFailure;  // drawn with the request
        bool loaded = false;  // a banner has an ad; an interstitial or video may be shown
        double loadedAt = 0.0;
        // Banners only.
        Engine::BannerPosition position = Engine::BannerPosition::BottomCenter;
        Engine::AdSize size;
        bool visible = false;
        bool autorefresh = true;
        bool impressed = false;
        double refreshDue = 0.0;
    };
    struct OnScreen {
        Engine::AdFormat format = Engine::AdFormat::Interstitial;
        std::string adUnitId;
        double startedAt = 0.0;
        bool rewarded = false;
    };
    using Notification = std::function<void()>;

    double Now() const;
    void EnsureRunning();
    Engine::Task Run();
    // Moves every ad on to now and queues what it reports.
    void Advance(double now);
    void AdvanceUnit(const std::string& adUnitId, Unit& unit, double now);
    void AdvanceOnScreen(double now);
    // Raises the queued notifications; false when a handler destroyed the SDK.
    bool Deliver();

    void Request(const std::string& adUnitId, Engine::AdFormat format);
    void StartLoad(Unit& unit, double now);
    void FinishLoad(const std::string& adUnitId, Unit& unit, double now);
    void Show(const std::string& adUnitId, Engine::AdFormat format);
    void Close();
    Unit* Find(const std::string& adUnitId, Engine::AdFormat format);
    const Unit* Find(const std::string& adUnitId, Engine::AdFormat format) const;
    bool Closable(const OnScreen& ad, double now) const;

    void Queue(std::string line, Notification notification);
    void QueueLoadFailure(const std::string& adUnitId, Engine::AdFormat format, Engine::AdErrorCode code,
                          std::string text = "");
    void QueueShowFailure(const std::string& adUnitId, Engine::AdFormat format, Engine::AdErrorCode code,
                          std::string text = "");
    void QueueImpression(const std::string& adUnitId, Engine::AdFormat format);
    Engine::AdImpressionData MakeImpression(const std::string& adUnitId, Engine::AdFormat format);

    Engine::World* world_;
    AdSettings settings_;
    std::string country_;
    Engine::Random random_;
    std::map<std::string, Unit> units_;
    std::optional<OnScreen> onScreen_;
    std::vector<Notification> pending_;
    Engine::TaskHandle runner_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool drawn_ = false;
    int impressions_ = 0;
    // Expires with the SDK: a delivery in progress stops when a handler destroyed it.
    std::shared_ptr<const bool> token_;
};

}  // namespace Desktop
