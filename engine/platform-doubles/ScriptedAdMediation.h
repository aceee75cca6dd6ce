#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdMediationSdk.h"

namespace Engine {

// An ad mediation SDK a test drives by hand: it records every call (readiness queries too) and
// raises each notification when the test says, inside that call. Part of the scripted back end of
// test worlds (ScriptedBackEnd).
//
// The driving calls find an ad unit's format from the plug-ins loaded for it, else from its
// latest request; for an ad unit of no known format they raise nothing, write an error line and
// answer false. Readiness follows the notifications (loaded: ready; shown, expired, failed: not)
// unless the test sets it.
class ScriptedAdMediation final : public AdMediationSdk {
public:
    enum class CallKind {
        Initialize,
        LoadPlugins,
        RequestBanner,
        ShowBanner,
        HideBanner,
        SetBannerAutorefresh,
        RequestInterstitial,
        IsInterstitialReady,
        ShowInterstitial,
        RequestRewardedVideo,
        IsRewardedVideoReady,
        ShowRewardedVideo
    };

    struct Call {
        CallKind kind = CallKind::Initialize;
        AdFormat format = AdFormat::Banner;  // the format the call is about (not for Initialize)
        std::string adUnitId;                // "" for Initialize and LoadPlugins
        AdUnitIds adUnitIds;                 // LoadPlugins
        BannerPosition position = BannerPosition::BottomCenter;  // RequestBanner
        AdSize maxSize;                                          // RequestBanner
        AdKeywords keywords;                                     // RequestBanner, RequestInterstitial
        bool enabled = false;                                    // SetBannerAutorefresh
        RewardedVideoOptions options;                            // RequestRewardedVideo
        std::string customData;                                  // ShowRewardedVideo
    };

    explicit ScriptedAdMediation(MainThreadQueue& mainThread) : AdMediationSdk(mainThread) {}

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadPlugins(AdFormat format, const AdUnitIds& adUnitIds) override;
    void RequestBanner(const std::string& adUnitId, BannerPosition position, AdSize maxSize,
                       const AdKeywords& keywords) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void SetBannerAutorefresh(const std::string& adUnitId, bool enabled) override;
    void RequestInterstitial(const std::string& adUnitId, const AdKeywords& keywords) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoOptions& options) override;
    bool IsRewardedVideoReady(const std::string& adUnitId) const override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;

    // ---- the notifications, raised by hand ----
    // Marks the SDK initialised and raises OnInitialized.
    void FinishInitialization();
    // Banner: OnBannerLoaded with the height; the others: ready, and their loaded notification.
    bool LoadSucceeded(const std::string& adUnitId, float bannerHeight = 50.0f);
    // The format's failed-to-load notification; a message "" is the code's name.
    bool LoadFailed(const std::string& adUnitId, AdErrorCode code, std::string message = "");
    // Interstitials and rewarded videos (banners have no such notification): not ready.
    bool Shown(const std::string& adUnitId);
    bool Clicked(const std::string& adUnitId);
    // Dismissed (interstitials) or closed (rewarded videos).
    bool Closed(const std::string& adUnitId);
    // Interstitials and rewarded videos: not ready.
    bool Expired(const std::string& adUnitId);
    // Rewarded videos: not ready.
    bool FailedToPlay(const std::string& adUnitId, AdErrorCode code, std::string message = "");
    bool RewardReceived(const std::string& adUnitId, const std::string& label = "", float amount = 0.0f);
    // On the main-thread channel at once, or from a worker thread: then at the next drain of the
    // main-thread queue (the test's next frame).
    void Impression(const std::string& adUnitId, const AdImpressionData& data, bool onWorkerThread = false);
    // Overrides the readiness the notifications set.
    void SetReady(const std::string& adUnitId, bool ready);

    const std::vector<Call>& Calls() const { return calls_; }
    // Calls of that kind; for an ad unit only when one is given.
    int CountOf(CallKind kind, std::string_view adUnitId = {}) const;
    // The latest such call, or nullptr.
    const Call* LastOf(CallKind kind, std::string_view adUnitId = {}) const;
    void ClearCalls() { calls_.clear(); }

private:
    void Record(Call call) const { calls_.push_back(std::move(call)); }
    void Remember(const std::string& adUnitId, AdFormat format, bool fromPlugin);
    // The ad unit's format, or nullopt with an error line naming what the test tried.
    std::optional<AdFormat> FormatOf(const std::string& adUnitId, std::string_view notification) const;
    // The same for a notification only interstitials and rewarded videos have: nullopt, with an
    // error line, for a banner too.
    std::optional<AdFormat> FullScreenFormatOf(const std::string& adUnitId,
                                               std::string_view notification) const;
    bool Ready(const std::string& adUnitId) const;

    mutable std::vector<Call> calls_;
    std::map<std::string, AdFormat> pluginFormats_;
    std::map<std::string, AdFormat> requestFormats_;
    std::map<std::string, bool> ready_;
    bool initialized_ = false;
};

}  // namespace Engine
