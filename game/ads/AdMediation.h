#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "engine/platform/PlatformFwd.h"
#include "game/ads/AdCallback.h"
#include "game/sdk/AdsFrequencyDef.h"
#include "game/sdk/singletons/SingletonPersistent.h"

class BoolEvent;

namespace Kavora {

// The game's one orchestrator of advertisements, on top of the ad mediation SDK: when banners,
// interstitials and rewarded videos are requested, how failed loads are retried, how far apart
// interstitials are, how a rewarded video's outcome is decided and reported to the screen that
// asked, and the analytics events of the ad life cycle.
//
// A persistent singleton placed in the boot scene. The timings arrive with SetAdsFrequency before
// the SDK is set up; Initialize runs once the SDK reports that its initialisation has finished
// (bound in scene data). Everything runs on the main thread: calls from screens, the SDK's
// notifications and the delayed reloads and waits, which are tasks on this component.
class AdMediation final : public Utilities::SingletonPersistent<AdMediation> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using Callback = AdCallback<>;
    using RewardedCallback = AdCallback<bool>;

    // Extra game time a delayed reload waits when the application was in the background as its
    // wait ended; also the grace period for a rewarded video's reward after it closed.
    static constexpr double DELAY_AFTER_INTERRUPT_TIMER = 3.0;

    // The texts that begin this component's log lines.
    static constexpr std::string_view kLogTag = "[AdMediation]";
    static constexpr std::string_view kBannerTag = "[Banner]";
    static constexpr std::string_view kInterstitialTag = "[Interstitial]";
    static constexpr std::string_view kRewardedVideoTag = "[RewardedVideo]";

    // ---- scene data ----
    std::vector<std::string> androidBannerAdUnit;
    std::vector<std::string> androidInterstitialAdUnit;
    std::vector<std::string> androidRVAdUnit;
    // Raised with true when a rewarded video starts and with false once its outcome is known.
    std::shared_ptr<BoolEvent> LoadingEvent;

    // Impressions of each format so far in this run; the impression reporting advances them.
    std::int32_t banCount = 0;
    std::int32_t intCount = 0;
    std::int32_t rvCount = 0;

    bool IsInitialized() const { return _isInitialized; }
    void Initialize();

    // Takes the record itself, not a copy: timings out of range are brought in (and logged) in
    // it, and whoever else holds it sees the timings in force. Waits below 0 become 0 (at once);
    // retry settings below 1 are taken as not set: RetryTime 10, WaitingTime 300, NumOfRetry 3,
    // RetryTimeRV 5, so no failing load is retried every frame. A 0 of the first three is the
    // configuration's "not set" and is not logged. A null record is ignored.
    void SetAdsFrequency(std::shared_ptr<AdsFrequencyDef> def);
    const AdsFrequencyDef& AdsFrequency() const { return *adsFrequency_; }

    // Switches banners and interstitials off (debug mode) and on again; rewarded videos stay.
    void TurnOffAds();
    void TurnOnAds();
    bool IsAdsTurnedOff() const { return isAdsTurnedOff; }

    // ---- banner ----
    void ShowBanner();
    void HideBanner();
    void LoadBanner();
    void SetBannerAutorefresh(bool enabled);

    // ---- interstitial ----
    bool IsInterstitialReady() const {
        return isInterstitialReady && !isAdsTurnedOff && !isShowingInterstitial;
    }
    bool IsAdsOnScreen() const { return isShowingInterstitial; }
    void LoadInterstitial();
    // True when an interstitial is being shown; `callbackClosed` runs once it has gone, or at once
    // (before this returns false) when none can be shown.
    bool ShowInterstitial(Callback callbackClosed = {});

    // ---- rewarded video ----
    void LoadRewardedVideo();
    bool IsRewardedVideoReady() const { return isRewardedVideoReady; }
    // Plays the loaded video. `closedCallback` runs once the video has closed; `rewardedCallback`
    // then hears the outcome: true when the reward arrived (at the latest 3 s after the close) and
    // nothing failed. When no video can be shown both run at once: the outcome false, then the
    // closed callback.
    void ShowRewardedVideo(RewardedCallback rewardedCallback = {}, Callback closedCallback = {});
    // Called each time a rewarded video has loaded / each time its ready flag changes. Adding a
    // callback already present, or removing one that is absent, does nothing.
    void RegisterRewardedLoadedCallback(const Callback& callback);
    void UnRegisterRewardedLoadedCallback(const Callback& callback);
    void RegisterRewardedStatusChangedCallback(const Callback& callback);
    void UnRegisterRewardedStatusChangedCallback(const Callback& callback);

protected:
    void OnAppPaused(bool paused) override;

private:
    Engine::AdMediationSdk& Sdk() const;
    // Element 0 of a list of ad units, or "" with an error line when the list is empty.
    static std::string FirstAdUnit(const std::vector<std::string>& adUnits, std::string_view tag);
    // The load timing step: the timer marks the first request after each new impression.
    void MarkRequest(std::int32_t count, std::int32_t& lastCount, double& timer) const;
    // The whole seconds of steady time since a request timer, as decimal text.
    std::string ElapsedSince(double timer) const;
    // Sends an analytics event through the tracking service; none is an absent value or level.
    void Track(std::string_view eventName, std::optional<std::string_view> value = std::nullopt,
               std::optional<std::string_view> level = std::nullopt) const;

    Engine::Task ReloadWithDelay(std::int32_t seconds, void (AdMediation::*load)());
    Engine::Task ReloadBannerWithDelay(std::int32_t seconds);
    Engine::Task ReloadInterstitialWithDelay(std::int32_t seconds);
    Engine::Task ReloadRVlWithDelay(std::int32_t seconds);

    void SetupBanner();
    void BannerLoadedCallback(const std::string& adUnitId, float height);
    void BannerLoadedFailedCallback(const std::string& adUnitId, const Engine::AdError& error);
    void BannerClicked(const std::string& adUnitId);

    void SetupInterstitial();
    void IntersitialAdLoaded(const std::string& adUnitId);
    void InterstitialAdLoadedFailed(const std::string& adUnitId, const Engine::AdError& error);
    void InterstitialAdClosed(const std::string& adUnitId);
    void InterstitialAdShowed(const std::string& adUnitId);
    void InterstitialAdExpired(const std::string& adUnitId);
    void InterstitialClicked(const std::string& adUnitId);
    Engine::Task StartWaitingInterstitial();

    void SetupRewardedVideo();
    void OnRewardedVideoLoaded(const std::string& adUnitId);
    void SetIsRewardedVideoReady(bool value);
    void OnRewardedVideoAdLoadedFailed(const std::string& adUnitId, const Engine::AdError& error);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const Engine::AdError& error);
    void OnRewardedVideoAdClosed(const std::string& adUnitId);
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId);
    void OnRewardedVideoAdRewarded(const std::string& adUnitId, const std::string& label, float amount);
    void OnRewardedVideoClicked(const std::string& adUnitId);
    Engine::Task StartWaitingRewardedVideo();
    static void CallEach(const std::vector<Callback>& callbacks);

    void OnImpressionTrackedEvent(const std::string& adUnitId,
                                  const Engine::AdImpressionData& impressionData);

    std::shared_ptr<AdsFrequencyDef> adsFrequency_ = std::make_shared<AdsFrequencyDef>();
    bool isAdsTurnedOff = false;

    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    std::string _loadedBannerAdUnit;
    std::string _loadedInterstitialAdUnit;
    std::string _loadedRVAdUnit;
    bool _isInitialized = false;

    // Request timers, in seconds of the clock's steady time (0: the start of the run).
    double banReqTimer = 0.0;
    double rvReqTimer = 0.0;
    double intReqTimer = 0.0;
    std::int32_t lastBanCount = -1;
    std::int32_t lastIntCount = -1;
    std::int32_t lastRVCount = -1;

    bool isAppPaused = false;

    bool shouldShowBanner = false;
    bool isBannerLoaded = false;
    bool isBannerSetup = false;
    std::int32_t bannerRetryCount = 0;

    Callback InterstitialClosedCallback;
    bool isInterstitialSetup = false;
    bool isInterstitialReady = false;
    bool isShowingInterstitial = false;
    std::int32_t interstitalRetryCount = 0;
    Engine::TaskHandle waitingInterstitial;

    bool isRewardedVideoSetup = false;
    std::vector<Callback> rewardedVideoLoadedCallback;
    std::vector<Callback> rewardedVideoStatusChangedCallback;
    bool isRewardedVideoReady = false;
    bool isRewardedVideoShowing = false;
    bool isRewardedCallbackReturn = false;
    bool isRewardedFailedToDisplay = false;
    RewardedCallback rewardedVideoCallback;
    Callback rewardedVideoClosedCallback;
    Engine::TaskHandle waitingRewardedVideo;

    bool impressionsSubscribed_ = false;
};

}  // namespace Kavora
