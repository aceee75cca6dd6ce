// The ad orchestrator: banners, interstitials and rewarded videos requested, retried and shown on
// the game's schedule, and the analytics events of their life cycle.
//
// Sections:
//   set-up and settings  the scene's fields and methods, Initialize, the timings, the ads switch, pauses
//   helpers              the SDK, a format's ad unit, request timers, tracking, delayed reloads
//   banner               loading, retrying, showing and hiding the banner
//   interstitial         loading, retrying, showing, and the wait for the close that ends it
//   rewarded video       loading, showing, the wait for the reward, the readiness callbacks
//   impressions          impression records to the tracking service, by format

#include "game/ads/AdMediation.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/Platform.h"
#include "game/ads/ImpressionReporting.h"
#include "game/level-flow/channels/BoolEvent.h"
#include "game/sdk/Logger.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora {

namespace {

// Lines logged under this tag carry kLogTag inside the message text instead.
constexpr std::string_view kSdkTag = "[Kavora]";

// A float as the shortest text that reads back the same value ("50", "48.5").
std::string FloatText(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the string is built from the written range.
    return written.ec == std::errc{} ? std::string(buffer, written.ptr) : std::string("?");
}

// The range of one timing of the remote configuration. A value below `least` takes `fallback`
// and is logged, except a 0 that the configuration uses for "not set".
struct TimingRange {
    std::string_view name;
    // A pointer to member, so that one loop in SetAdsFrequency can both read and replace the
    // setting.
    std::int32_t AdsFrequencyDef::*member;
    std::int32_t least;
    std::int32_t fallback;
    bool zeroMeansNotSet;
};

// A wait of 0 requests at once, as a negative one did. A retry wait or count below 1 is no
// setting: it gets the replacement a 0 gets, or the rewarded retry's default.
constexpr TimingRange kTimingRanges[] = {
    {"DelayLoadBanner", &AdsFrequencyDef::DelayLoadBanner, 0, 0, false},
    {"DelayLoadRV", &AdsFrequencyDef::DelayLoadRV, 0, 0, false},
    {"DelayLoadInt", &AdsFrequencyDef::DelayLoadInt, 0, 0, false},
    {"Interstitial", &AdsFrequencyDef::Interstitial, 0, 0, false},
    {"RetryTime", &AdsFrequencyDef::RetryTime, 1, 10, true},
    {"WaitingTime", &AdsFrequencyDef::WaitingTime, 1, 300, true},
    {"NumOfRetry", &AdsFrequencyDef::NumOfRetry, 1, 3, true},
    {"RetryTimeRV", &AdsFrequencyDef::RetryTimeRV, 1, 5, false},
};

// The reported ad unit, or the configured one when the SDK reported none.
std::string ReportedOr(const std::string& reported, const std::vector<std::string>& adUnits) {
    // Gives empty text when the SDK named no unit and none is configured; HideBanner and
    // OnAppPaused take an empty banner unit as "nothing loaded".
    if (!reported.empty()) {
        return reported;
    }
    return adUnits.empty() ? std::string() : adUnits.front();
}

}  // namespace

// ---- set-up and settings ----

void AdMediation::RegisterType(Engine::TypeRegistry& registry) {
    // Scenes know the fields and methods by these strings, so a member renamed in C++ has to keep
    // its string here.
    registry.Register<AdMediation, Engine::Component>("AdMediation")
        .Field("androidBannerAdUnit", &AdMediation::androidBannerAdUnit)
        .Field("androidInterstitialAdUnit", &AdMediation::androidInterstitialAdUnit)
        .Field("androidRVAdUnit", &AdMediation::androidRVAdUnit)
        .Field("LoadingEvent", &AdMediation::LoadingEvent)
        .Method("Initialize", &AdMediation::Initialize)
        .Method("TurnOffAds", &AdMediation::TurnOffAds)
        .Method("TurnOnAds", &AdMediation::TurnOnAds)
        .Method("ShowBanner", &AdMediation::ShowBanner)
        .Method("HideBanner", &AdMediation::HideBanner)
        .Method("LoadBanner", &AdMediation::LoadBanner)
        .Method("SetBannerAutorefresh", &AdMediation::SetBannerAutorefresh)
        .Method("LoadInterstitial", &AdMediation::LoadInterstitial)
        .Method("LoadRewardedVideo", &AdMediation::LoadRewardedVideo);
}

// Takes copies of the scene's ad unit lists, so later changes to those fields have no effect. The
// three set-ups read adsFrequency_ right away: timings set after this call no longer change the
// first load delays, only the waits that start later.
void AdMediation::Initialize() {
    if (_isInitialized) {
        return;  // the SDK's notifications are registered once
    }
    _bannerAdUnits = androidBannerAdUnit;
    _interstitialAdUnits = androidInterstitialAdUnit;
    _rewardedVideoAdUnits = androidRVAdUnit;

    Engine::AdMediationSdk& sdk = Sdk();
    sdk.LoadPlugins(Engine::AdFormat::Banner, _bannerAdUnits);
    sdk.LoadPlugins(Engine::AdFormat::Interstitial, _interstitialAdUnits);
    sdk.LoadPlugins(Engine::AdFormat::RewardedVideo, _rewardedVideoAdUnits);

    // Each last count starts one below its count, so the first MarkRequest of a format starts its
    // timer. This has to come before the set-ups, which may send a request at once.
    banCount = intCount = rvCount = 0;
    lastBanCount = lastIntCount = lastRVCount = -1;

    SetupBanner();
    SetupInterstitial();
    SetupRewardedVideo();

    if (!impressionsSubscribed_) {
        impressionsSubscribed_ = true;
        // Both notifications lead to the same handler, so impressions reported in the background
        // are recorded like the others.
        sdk.OnImpressionTracked.Subscribe(this, &AdMediation::OnImpressionTrackedEvent);
        sdk.OnImpressionTrackedInBackground.Subscribe(this, &AdMediation::OnImpressionTrackedEvent);
    }
    _isInitialized = true;
}

// Corrects the values in the object passed in, so other holders of the pointer see the
// replacements too; null keeps the timings in force. A RetryTime of 0 becomes 10 silently and one
// of -2 becomes 10 with an error, while a RetryTimeRV of 0 becomes 5 with an error, since there 0
// does not mean "not set".
void AdMediation::SetAdsFrequency(std::shared_ptr<AdsFrequencyDef> def) {
    if (def == nullptr) {
        return;
    }
    adsFrequency_ = std::move(def);
    for (const TimingRange& range : kTimingRanges) {
        std::int32_t& value = (*adsFrequency_).*range.member;
        if (value >= range.least) {
            continue;
        }
        if (value != 0 || !range.zeroMeansNotSet) {
            Logger::Error(std::string(range.name) + " " + std::to_string(value) + " is out of range; " +
                              std::to_string(range.fallback) + " is used",
                          kLogTag);
        }
        value = range.fallback;
    }
}

// Stops banners and interstitials; ShowRewardedVideo does not look at this switch. Hiding also
// clears shouldShowBanner, so neither a resume of the app nor a banner that loads later brings one
// up.
void AdMediation::TurnOffAds() {
    HideBanner();
    isAdsTurnedOff = true;
}

void AdMediation::TurnOnAds() {
    // Cleared first, because ShowBanner returns at once while the switch is set.
    isAdsTurnedOff = false;
    if (isBannerLoaded) {
        ShowBanner();
    } else {
        LoadBanner();
    }
}

// Pausing hides the banner but leaves shouldShowBanner set, which is how the resume knows to bring
// it back. The flag is stored before anything else because ShowBanner reads it.
void AdMediation::OnAppPaused(bool paused) {
    isAppPaused = paused;
    if (!shouldShowBanner) {
        return;
    }
    if (paused) {
        if (!_loadedBannerAdUnit.empty()) {
            Sdk().HideBanner(_loadedBannerAdUnit);
        }
    } else {
        ShowBanner();
    }
}

// ---- helpers ----

Engine::AdMediationSdk& AdMediation::Sdk() const {
    return Engine::Platform::Of(GetWorld()).Ads();
}

// Empty text means that no unit is configured. The load methods then send no request, and so no
// loaded or failed notification follows that would lead to a retry.
std::string AdMediation::FirstAdUnit(const std::vector<std::string>& adUnits, std::string_view tag) {
    if (adUnits.empty()) {
        Logger::Error("No ad unit id is configured for this format", tag);
        return {};
    }
    return adUnits.front();
}

// Starts the timer only when the count has passed the last one marked. With count 0 and last -1 it
// starts; a retry still at count 0 leaves it alone, so the reported loading time includes the
// failed attempts; at count 1 it starts again.
void AdMediation::MarkRequest(std::int32_t count, std::int32_t& lastCount, double& timer) const {
    if (lastCount < count) {
        lastCount = count;
        timer = GetWorld().GetTime().SteadyTime();
    }
}

std::string AdMediation::ElapsedSince(double timer) const {
    return ImpressionReporting::ElapsedSeconds(timer, GetWorld().GetTime().SteadyTime());
}

void AdMediation::Track(std::string_view eventName, std::optional<std::string_view> value,
                        std::optional<std::string_view> level) const {
    // Without a tracking manager the event is lost and only logged; loading and showing ads go on.
    SDK::TrackingManager* tracking = SDK::TrackingManager::Instance();
    if (tracking == nullptr) {
        Logger::Error("An ad event cannot be sent: there is no TrackingManager", kLogTag);
        return;
    }
    tracking->SendEvent(eventName, value, level);
}

// Waits the given seconds, then holds the load back while the app is paused, and after such a hold
// waits a little longer. A pause that begins and ends within the first wait adds nothing, because
// the flag is read only once that wait is over.
Engine::Task AdMediation::ReloadWithDelay(std::int32_t seconds, void (AdMediation::*load)()) {
    co_await Engine::Delay(seconds);
    const bool wasPaused = isAppPaused;
    while (isAppPaused) {
        co_await Engine::NextFrame();
    }
    if (wasPaused) {
        co_await Engine::Delay(DELAY_AFTER_INTERRUPT_TIMER);
    }
    (this->*load)();
}

Engine::Task AdMediation::ReloadBannerWithDelay(std::int32_t seconds) {
    return ReloadWithDelay(seconds, &AdMediation::LoadBanner);
}

// Hands the task to the caller, who either starts it with StartTask or awaits it, as
// StartWaitingInterstitial does.
Engine::Task AdMediation::ReloadInterstitialWithDelay(std::int32_t seconds) {
    return ReloadWithDelay(seconds, &AdMediation::LoadInterstitial);
}

Engine::Task AdMediation::ReloadRVlWithDelay(std::int32_t seconds) {
    return ReloadWithDelay(seconds, &AdMediation::LoadRewardedVideo);
}

// ---- banner ----

void AdMediation::SetupBanner() {
    if (isBannerSetup) {
        return;
    }
    isBannerSetup = true;
    Engine::AdMediationSdk& sdk = Sdk();
    // Subscribed before the first request, so that its answer finds a handler.
    sdk.OnBannerLoaded.Subscribe(this, &AdMediation::BannerLoadedCallback);
    sdk.OnBannerFailed.Subscribe(this, &AdMediation::BannerLoadedFailedCallback);
    sdk.OnBannerClicked.Subscribe(this, &AdMediation::BannerClicked);
    // With ads off the handlers stay subscribed but no banner is requested; TurnOnAds makes up for
    // it with LoadBanner. The other two formats load whatever the switch says.
    if (isAdsTurnedOff) {
        return;
    }
    if (adsFrequency_->DelayLoadBanner != 0) {
        StartTask(ReloadBannerWithDelay(adsFrequency_->DelayLoadBanner));
    } else {
        LoadBanner();
    }
}

void AdMediation::LoadBanner() {
    MarkRequest(banCount, lastBanCount, banReqTimer);
    const std::string adUnit = FirstAdUnit(_bannerAdUnits, kBannerTag);
    if (!adUnit.empty()) {
        Sdk().RequestBanner(adUnit, Engine::BannerPosition::BottomCenter, Engine::AdSize{320, 50},
                            Engine::AdKeywords{});
    }
}

void AdMediation::BannerLoadedCallback(const std::string& adUnitId, float height) {
    Logger::Important("Banner Load with height: " + FloatText(height), kLogTag);
    Track(SDK::EventsDef::LOADED_BANNER, ElapsedSince(banReqTimer), std::to_string(banCount));
    // This flag and the ad unit must be set before ShowBanner, which reads both. A banner that
    // nobody has asked for, or that arrives during a pause, is hidden but stays loaded for a later
    // ShowBanner.
    isBannerLoaded = true;
    _loadedBannerAdUnit = ReportedOr(adUnitId, _bannerAdUnits);
    if (!shouldShowBanner || isAppPaused) {
        Sdk().HideBanner(_loadedBannerAdUnit);
    } else {
        ShowBanner();
    }
}

// With 3 retries, a retry time of 10 and a waiting time of 300, the first and second failures load
// again after 10 seconds; the third sets the count back to 0 and waits 300.
void AdMediation::BannerLoadedFailedCallback(const std::string& /*adUnitId*/, const Engine::AdError& error) {
    Logger::Error(error.message, kBannerTag);
    ++bannerRetryCount;
    if (bannerRetryCount < adsFrequency_->NumOfRetry) {
        StartTask(ReloadBannerWithDelay(adsFrequency_->RetryTime));
    } else {
        bannerRetryCount = 0;
        StartTask(ReloadBannerWithDelay(adsFrequency_->WaitingTime));
    }
}

void AdMediation::BannerClicked(const std::string& adUnitId) {
    Logger::Important("Banner Clicked", kLogTag);
    Track(SDK::EventsDef::CLICKED_BANNER, adUnitId);
}

void AdMediation::ShowBanner() {
    if (isAdsTurnedOff) {
        return;
    }
    if (isBannerLoaded && !isAppPaused) {
        Sdk().ShowBanner(_loadedBannerAdUnit);
    }
    // Remembered even when nothing can be shown yet: BannerLoadedCallback or the end of the pause
    // then shows the banner. A call made while ads are off returns above and leaves no such wish.
    shouldShowBanner = true;
}

void AdMediation::HideBanner() {
    shouldShowBanner = false;
    // No ad unit is stored until a first banner has loaded, so before that there is nothing to
    // hide.
    if (!_loadedBannerAdUnit.empty()) {
        Sdk().HideBanner(_loadedBannerAdUnit);
    }
}

void AdMediation::SetBannerAutorefresh(bool enabled) {
    const std::string adUnit = FirstAdUnit(_bannerAdUnits, kBannerTag);
    if (!adUnit.empty()) {
        Sdk().SetBannerAutorefresh(adUnit, enabled);
    }
}

// ---- interstitial ----

void AdMediation::SetupInterstitial() {
    if (isInterstitialSetup) {
        return;
    }
    isInterstitialSetup = true;
    Engine::AdMediationSdk& sdk = Sdk();
    // Subscribing comes before the load below, which may send its request within this call.
    sdk.OnInterstitialLoaded.Subscribe(this, &AdMediation::IntersitialAdLoaded);
    sdk.OnInterstitialFailed.Subscribe(this, &AdMediation::InterstitialAdLoadedFailed);
    sdk.OnInterstitialDismissed.Subscribe(this, &AdMediation::InterstitialAdClosed);
    sdk.OnInterstitialExpired.Subscribe(this, &AdMediation::InterstitialAdExpired);
    sdk.OnInterstitialShown.Subscribe(this, &AdMediation::InterstitialAdShowed);
    sdk.OnInterstitialClicked.Subscribe(this, &AdMediation::InterstitialClicked);
    if (adsFrequency_->DelayLoadInt != 0) {
        StartTask(ReloadInterstitialWithDelay(adsFrequency_->DelayLoadInt));
    } else {
        LoadInterstitial();
    }
}

void AdMediation::LoadInterstitial() {
    Logger::Important(std::string(kLogTag) + "Request Load Interstitial", kSdkTag);
    // Several reloads can be pending at once, from the retry, the expiry and the wait after a
    // close. Whichever comes while an ad is ready ends here and leaves both that ad and the
    // request timer alone.
    if (isInterstitialReady) {
        return;
    }
    MarkRequest(intCount, lastIntCount, intReqTimer);
    const std::string adUnit = FirstAdUnit(_interstitialAdUnits, kInterstitialTag);
    if (!adUnit.empty()) {
        Sdk().RequestInterstitial(adUnit, Engine::AdKeywords{});
    }
}

void AdMediation::IntersitialAdLoaded(const std::string& adUnitId) {
    Track(SDK::EventsDef::LOADED_INTERSTITAL, ElapsedSince(intReqTimer), std::to_string(intCount));
    Logger::Important("Ad loaded at " + adUnitId, kInterstitialTag);
    isInterstitialReady = true;
    _loadedInterstitialAdUnit = ReportedOr(adUnitId, _interstitialAdUnits);
}

void AdMediation::InterstitialAdLoadedFailed(const std::string& adUnitId, const Engine::AdError& error) {
    Logger::Error(adUnitId + " - " + error.message, kInterstitialTag);
    // A failure during a show ends that show. The waiting task is stopped, since it would
    // otherwise run the closed callback and schedule a reload of its own; the callback runs here
    // instead, and the retry below does the reloading.
    if (isShowingInterstitial) {
        isShowingInterstitial = false;
        waitingInterstitial.Stop();
        waitingInterstitial = {};
        const Callback closed = std::exchange(InterstitialClosedCallback, {});
        closed();
    }
    ++interstitalRetryCount;
    // Allows one short retry more than the banner does: with 3 retries, failures one to three wait
    // RetryTime, and the fourth resets the count and waits WaitingTime.
    if (interstitalRetryCount > adsFrequency_->NumOfRetry) {
        interstitalRetryCount = 0;
        StartTask(ReloadInterstitialWithDelay(adsFrequency_->WaitingTime));
    } else {
        StartTask(ReloadInterstitialWithDelay(adsFrequency_->RetryTime));
    }
}

// Returns true when the ad was handed to the SDK, and the callback then runs once the show has
// ended. Otherwise the callback runs before this returns false, so a caller may continue its flow
// from the callback in both cases and must not do so again on false.
bool AdMediation::ShowInterstitial(Callback callbackClosed) {
    if (!isShowingInterstitial && !isAdsTurnedOff) {
        Engine::AdMediationSdk& sdk = Sdk();
        Logger::Important("Show Interstitial at " + _loadedInterstitialAdUnit + " with status: " +
                              (sdk.IsInterstitialReady(_loadedInterstitialAdUnit) ? "True" : "False"),
                          kInterstitialTag);
        // Needs both the flag kept here and the SDK's own answer, so an ad that the SDK no longer
        // holds is not shown.
        if (isInterstitialReady && sdk.IsInterstitialReady(_loadedInterstitialAdUnit)) {
            interstitalRetryCount = 0;
            isInterstitialReady = false;
            InterstitialClosedCallback = std::move(callbackClosed);
            sdk.ShowInterstitial(_loadedInterstitialAdUnit);
            isShowingInterstitial = true;
            // The task of an earlier ad may still be in its reload delay; stopping it keeps one
            // waiting task at a time.
            waitingInterstitial.Stop();
            waitingInterstitial = StartTask(StartWaitingInterstitial());
            return true;
        }
    }
    callbackClosed();
    return false;
}

// Polls once a frame until a notification clears isShowingInterstitial, so the closed callback
// runs from this task and not inside the SDK's notification. The next ad is requested only after
// the callback and the Interstitial delay.
Engine::Task AdMediation::StartWaitingInterstitial() {
    while (isShowingInterstitial) {
        co_await Engine::NextFrame();
    }
    // Emptied before the call, so the callback cannot run a second time and may itself set a new
    // one.
    const Callback closed = std::exchange(InterstitialClosedCallback, {});
    closed();
    co_await ReloadInterstitialWithDelay(adsFrequency_->Interstitial);
    waitingInterstitial = {};
}

void AdMediation::InterstitialAdClosed(const std::string& /*adUnitId*/) {
    Track(SDK::EventsDef::CLOSED_INTERSTITIAL);
    Logger::Important(std::string(kLogTag) + "InterstitialAdClosed", kSdkTag);
    // Only the flag changes here; the waiting task sees it, runs the closed callback and schedules
    // the reload.
    isShowingInterstitial = false;
}

void AdMediation::InterstitialAdShowed(const std::string& /*adUnitId*/) {
    Logger::Important("Interstitial Ad Showed", kInterstitialTag);
}

void AdMediation::InterstitialAdExpired(const std::string& adUnitId) {
    Logger::Error(adUnitId + " is expired", kInterstitialTag);
    // Ends a wait in progress, if there is one. Clearing the ready flag below is what lets the
    // reload through, since LoadInterstitial returns early while an ad counts as ready.
    isShowingInterstitial = false;
    isInterstitialReady = false;
    StartTask(ReloadInterstitialWithDelay(adsFrequency_->Interstitial));
}

void AdMediation::InterstitialClicked(const std::string& adUnitId) {
    Track(SDK::EventsDef::CLICKED_INTERSTITAL, adUnitId);
}

// ---- rewarded video ----

void AdMediation::SetupRewardedVideo() {
    if (isRewardedVideoSetup) {
        return;
    }
    isRewardedVideoSetup = true;
    Engine::AdMediationSdk& sdk = Sdk();
    sdk.OnRewardedVideoLoaded.Subscribe(this, &AdMediation::OnRewardedVideoLoaded);
    sdk.OnRewardedVideoFailed.Subscribe(this, &AdMediation::OnRewardedVideoAdLoadedFailed);
    sdk.OnRewardedVideoFailedToPlay.Subscribe(this, &AdMediation::OnRewardedVideoFailedToPlayEvent);
    sdk.OnRewardedVideoClosed.Subscribe(this, &AdMediation::OnRewardedVideoAdClosed);
    sdk.OnRewardedVideoExpired.Subscribe(this, &AdMediation::OnRewardedVideoExpiredEvent);
    sdk.OnRewardedVideoReceivedReward.Subscribe(this, &AdMediation::OnRewardedVideoAdRewarded);
    sdk.OnRewardedVideoClicked.Subscribe(this, &AdMediation::OnRewardedVideoClicked);
    // A delay of 0 loads within this call, without a task.
    if (adsFrequency_->DelayLoadRV != 0) {
        StartTask(ReloadRVlWithDelay(adsFrequency_->DelayLoadRV));
    } else {
        LoadRewardedVideo();
    }
}

void AdMediation::LoadRewardedVideo() {
    MarkRequest(rvCount, lastRVCount, rvReqTimer);
    const std::string adUnit = FirstAdUnit(_rewardedVideoAdUnits, kRewardedVideoTag);
    if (!adUnit.empty()) {
        Sdk().RequestRewardedVideo(adUnit, Engine::RewardedVideoOptions{});
    }
}

// Stores the ad unit and the ready state before any callback runs, so a listener that asks finds
// the video available. Status listeners hear of it only if the state changed; the loaded listeners
// are called for each load.
void AdMediation::OnRewardedVideoLoaded(const std::string& adUnitId) {
    _loadedRVAdUnit = ReportedOr(adUnitId, _rewardedVideoAdUnits);
    SetIsRewardedVideoReady(true);
    Track(SDK::EventsDef::REWARDED_AVAILABILITY, adUnitId);
    Track(SDK::EventsDef::LOADED_REWARDED_VIDEO, ElapsedSince(rvReqTimer), std::to_string(rvCount));
    CallEach(rewardedVideoLoadedCallback);
}

void AdMediation::SetIsRewardedVideoReady(bool value) {
    if (value == isRewardedVideoReady) {
        return;
    }
    isRewardedVideoReady = value;
    CallEach(rewardedVideoStatusChangedCallback);
}

// Works on a copy, so callbacks added during the round wait for the next one, and one removed
// during the round is still called. A callback whose object has been destroyed meanwhile does
// nothing.
void AdMediation::CallEach(const std::vector<Callback>& callbacks) {
    const std::vector<Callback> snapshot = callbacks;  // a callback may register or unregister
    for (const Callback& callback : snapshot) {
        callback();
    }
}

void AdMediation::OnRewardedVideoAdLoadedFailed(const std::string& adUnitId, const Engine::AdError& error) {
    Logger::Error(adUnitId + " - " + error.message, kRewardedVideoTag);
    // There is no count of attempts for this format: each failed load is followed by another after
    // RetryTimeRV.
    StartTask(ReloadRVlWithDelay(adsFrequency_->RetryTimeRV));
}

// When no video can be shown, both callbacks run before this returns, the outcome (false) first
// and the closed one second. After a video that was shown the order is the reverse:
// StartWaitingRewardedVideo reports the close, then the outcome.
void AdMediation::ShowRewardedVideo(RewardedCallback rewardedCallback, Callback closedCallback) {
    if (isRewardedVideoShowing || !isRewardedVideoReady) {
        rewardedCallback(false);
        closedCallback();
        return;
    }
    if (LoadingEvent != nullptr) {
        // Stays raised until StartWaitingRewardedVideo knows the outcome, which can be some time
        // after the video has closed.
        LoadingEvent->Raise(true);
    }
    SetIsRewardedVideoReady(false);
    rewardedVideoCallback = std::move(rewardedCallback);
    rewardedVideoClosedCallback = std::move(closedCallback);
    isRewardedVideoShowing = true;
    // Cleared so that the reward of an earlier video cannot count for this one.
    isRewardedCallbackReturn = false;
    // A failure flagged for an earlier video (one that expired unshown) is not this one's.
    isRewardedFailedToDisplay = false;
    Sdk().ShowRewardedVideo(FirstAdUnit(_rewardedVideoAdUnits, kRewardedVideoTag), "");
    waitingRewardedVideo.Stop();
    waitingRewardedVideo = StartTask(StartWaitingRewardedVideo());
}

Engine::Task AdMediation::StartWaitingRewardedVideo() {
    while (isRewardedVideoShowing) {
        co_await Engine::NextFrame();
    }
    const Callback closed = std::exchange(rewardedVideoClosedCallback, {});
    closed();
    double waited = 0.0;
    // The reward may arrive after the close, so it gets up to DELAY_AFTER_INTERRUPT_TIMER more.
    // Unscaled time is counted, so a game whose time stands still does not prolong the wait. A
    // reward already received, or a failure, skips the loop; running out of time counts as a
    // failure.
    while (!isRewardedCallbackReturn && !isRewardedFailedToDisplay) {
        waited += GetWorld().GetTime().UnscaledDeltaTime();
        if (waited >= DELAY_AFTER_INTERRUPT_TIMER) {
            isRewardedFailedToDisplay = true;
            break;
        }
        co_await Engine::NextFrame();
    }
    if (LoadingEvent != nullptr) {
        LoadingEvent->Raise(false);
    }
    // Taken out of the member before the call, so each outcome is reported once.
    const RewardedCallback outcome = std::exchange(rewardedVideoCallback, {});
    outcome(!isRewardedFailedToDisplay);
    waitingRewardedVideo = {};
    isRewardedFailedToDisplay = false;
    // The next video is requested only now, after the outcome has been delivered and the failure
    // flag cleared.
    LoadRewardedVideo();
}

void AdMediation::OnRewardedVideoAdClosed(const std::string& adUnitId) {
    Track(SDK::EventsDef::CLOSED_REWARDED_VIDEO, adUnitId);
    isRewardedVideoShowing = false;
}

void AdMediation::OnRewardedVideoAdRewarded(const std::string& /*adUnitId*/, const std::string& /*label*/,
                                            float /*amount*/) {
    Track(SDK::EventsDef::REWARD_RECEIVED);
    // Only noted here; StartWaitingRewardedVideo passes the outcome on once the video has closed.
    isRewardedCallbackReturn = true;
}

void AdMediation::OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId,
                                                   const Engine::AdError& error) {
    Logger::Error(adUnitId + " - " + error.message, kRewardedVideoTag);
    // Both flags are needed: the cleared showing flag ends the first wait of
    // StartWaitingRewardedVideo, and this one skips the wait for a reward, so the outcome is false
    // without delay.
    isRewardedFailedToDisplay = true;
    isRewardedVideoShowing = false;
}

void AdMediation::OnRewardedVideoExpiredEvent(const std::string& /*adUnitId*/) {
    isRewardedFailedToDisplay = true;
    isRewardedVideoShowing = false;
}

void AdMediation::OnRewardedVideoClicked(const std::string& adUnitId) {
    Track(SDK::EventsDef::CLICKED_REWARDED_VIDEO, adUnitId);
}

namespace {

// Clears out callbacks whose object is gone before adding, so the list does not grow as screens
// come and go. Registering the same handler of the same object twice leaves one entry; a callable
// built anew each time is never equal to an earlier one and is added again.
void AddOnce(std::vector<AdMediation::Callback>& callbacks, const AdMediation::Callback& callback) {
    std::erase_if(callbacks, [](const AdMediation::Callback& c) { return !c.IsSet(); });
    if (callback.IsSet() && std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) {
        callbacks.push_back(callback);
    }
}

// A member callback may be built afresh for the removal, since it equals the registered one by
// object and handler. For a plain callable the caller has to keep a copy of what was registered.
void Remove(std::vector<AdMediation::Callback>& callbacks, const AdMediation::Callback& callback) {
    std::erase_if(callbacks, [&](const AdMediation::Callback& c) { return !c.IsSet() || c == callback; });
}

}  // namespace

void AdMediation::RegisterRewardedLoadedCallback(const Callback& callback) {
    AddOnce(rewardedVideoLoadedCallback, callback);
}

void AdMediation::UnRegisterRewardedLoadedCallback(const Callback& callback) {
    Remove(rewardedVideoLoadedCallback, callback);
}

void AdMediation::RegisterRewardedStatusChangedCallback(const Callback& callback) {
    AddOnce(rewardedVideoStatusChangedCallback, callback);
}

void AdMediation::UnRegisterRewardedStatusChangedCallback(const Callback& callback) {
    Remove(rewardedVideoStatusChangedCallback, callback);
}

// ---- impressions ----

void AdMediation::OnImpressionTrackedEvent(const std::string& adUnitId,
                                           const Engine::AdImpressionData& impressionData) {
    const std::string banner = _bannerAdUnits.empty() ? std::string() : _bannerAdUnits.front();
    const std::string interstitial =
        _interstitialAdUnits.empty() ? std::string() : _interstitialAdUnits.front();
    const std::string video = _rewardedVideoAdUnits.empty() ? std::string() : _rewardedVideoAdUnits.front();
    // Pairs the first configured ad unit of each format with that format's request timer, count
    // and event. A format without a configured unit takes part with an empty name.
    const ImpressionReporting::Format formats[] = {
        {banner, banReqTimer, banCount, SDK::EventsDef::IMPRESSION_BANNER},
        {interstitial, intReqTimer, intCount, SDK::EventsDef::IMPRESSION_INTERSTITIAL},
        {video, rvReqTimer, rvCount, SDK::EventsDef::IMPRESSION_REWARDED},
    };
    ImpressionReporting::Report(adUnitId, impressionData, formats, GetWorld().GetTime().SteadyTime());
}

}  // namespace Kavora
