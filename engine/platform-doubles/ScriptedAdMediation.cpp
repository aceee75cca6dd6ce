/*
 * Plays the part of an ad SDK without loading or showing an ad. Requests, shows and readiness
 * queries are recorded with their arguments, and loads and requests also note the format of their
 * ad unit. Outcomes come from separate calls such as LoadSucceeded, Shown or Closed, which look
 * that format up, update the ready flag where it applies and raise the matching event. An ad unit
 * therefore has to be loaded or requested before such an outcome can be raised for it; otherwise
 * an error is logged and the call returns false.
 */
#include "engine/platform-doubles/ScriptedAdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kLogContext = "scripted ad mediation SDK";

// An empty message is replaced by the name of the code, so handlers get some text even when the
// script gives none.
AdError ErrorOf(AdErrorCode code, std::string message) {
    if (message.empty()) {
        message = std::string(AdErrorCodeName(code));
    }
    return {code, std::move(message)};
}

// Fills in what the recorded calls have in common; the other fields keep the defaults of Call
// until the caller sets them.
ScriptedAdMediation::Call CallOf(ScriptedAdMediation::CallKind kind, AdFormat format,
                                 const std::string& adUnitId) {
    ScriptedAdMediation::Call call;
    call.kind = kind;
    call.format = format;
    call.adUnitId = adUnitId;
    return call;
}

}  // namespace

// Raises nothing itself: OnInitialized waits for FinishInitialization, so a script can act in the
// time between. Banner merely fills the format field here.
void ScriptedAdMediation::Initialize() {
    Record(CallOf(CallKind::Initialize, AdFormat::Banner, ""));
}

void ScriptedAdMediation::LoadPlugins(AdFormat format, const AdUnitIds& adUnitIds) {
    Call call = CallOf(CallKind::LoadPlugins, format, "");
    call.adUnitIds = adUnitIds;
    Record(std::move(call));
    // From here on outcomes can be raised for these ids, even if none of them is requested later.
    for (const std::string& id : adUnitIds) {
        Remember(id, format, true);
    }
}

void ScriptedAdMediation::RequestBanner(const std::string& adUnitId, BannerPosition position, AdSize maxSize,
                                        const AdKeywords& keywords) {
    Call call = CallOf(CallKind::RequestBanner, AdFormat::Banner, adUnitId);
    call.position = position;
    call.maxSize = maxSize;
    call.keywords = keywords;
    Record(std::move(call));
    Remember(adUnitId, AdFormat::Banner, false);
}

void ScriptedAdMediation::ShowBanner(const std::string& adUnitId) {
    Record(CallOf(CallKind::ShowBanner, AdFormat::Banner, adUnitId));
}

void ScriptedAdMediation::HideBanner(const std::string& adUnitId) {
    Record(CallOf(CallKind::HideBanner, AdFormat::Banner, adUnitId));
}

void ScriptedAdMediation::SetBannerAutorefresh(const std::string& adUnitId, bool enabled) {
    Call call = CallOf(CallKind::SetBannerAutorefresh, AdFormat::Banner, adUnitId);
    call.enabled = enabled;
    Record(std::move(call));
}

void ScriptedAdMediation::RequestInterstitial(const std::string& adUnitId, const AdKeywords& keywords) {
    Call call = CallOf(CallKind::RequestInterstitial, AdFormat::Interstitial, adUnitId);
    call.keywords = keywords;
    Record(std::move(call));
    Remember(adUnitId, AdFormat::Interstitial, false);
}

// The query is recorded too, so code that polls readiness adds one call each time it asks.
bool ScriptedAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    Record(CallOf(CallKind::IsInterstitialReady, AdFormat::Interstitial, adUnitId));
    return Ready(adUnitId);
}

// Neither checks nor clears the ready flag and raises no event; the script decides what follows by
// calling Shown, Closed or Expired.
void ScriptedAdMediation::ShowInterstitial(const std::string& adUnitId) {
    Record(CallOf(CallKind::ShowInterstitial, AdFormat::Interstitial, adUnitId));
}

void ScriptedAdMediation::RequestRewardedVideo(const std::string& adUnitId,
                                               const RewardedVideoOptions& options) {
    Call call = CallOf(CallKind::RequestRewardedVideo, AdFormat::RewardedVideo, adUnitId);
    call.options = options;
    Record(std::move(call));
    Remember(adUnitId, AdFormat::RewardedVideo, false);
}

bool ScriptedAdMediation::IsRewardedVideoReady(const std::string& adUnitId) const {
    Record(CallOf(CallKind::IsRewardedVideoReady, AdFormat::RewardedVideo, adUnitId));
    return Ready(adUnitId);
}

void ScriptedAdMediation::ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) {
    Call call = CallOf(CallKind::ShowRewardedVideo, AdFormat::RewardedVideo, adUnitId);
    call.customData = customData;
    Record(std::move(call));
}

void ScriptedAdMediation::FinishInitialization() {
    // Set before the event, so handlers already run in the initialized state.
    initialized_ = true;
    OnInitialized.Raise();
}

bool ScriptedAdMediation::LoadSucceeded(const std::string& adUnitId, float bannerHeight) {
    const std::optional<AdFormat> format = FormatOf(adUnitId, "loaded");
    if (!format) {
        return false;
    }
    // Banners get no ready flag on loading; for the other formats it is set before the event, so a
    // handler that asks at once is told the ad is ready.
    if (*format != AdFormat::Banner) {
        ready_[adUnitId] = true;
    }
    RaiseLoaded(*format, adUnitId, bannerHeight);
    return true;
}

bool ScriptedAdMediation::LoadFailed(const std::string& adUnitId, AdErrorCode code, std::string message) {
    const std::optional<AdFormat> format = FormatOf(adUnitId, "failed to load");
    if (!format) {
        return false;
    }
    const AdError error = ErrorOf(code, std::move(message));
    // This entry may be new, also for a banner; false reads the same as no entry in Ready.
    ready_[adUnitId] = false;
    RaiseLoadFailed(*format, adUnitId, error);
    return true;
}

bool ScriptedAdMediation::Shown(const std::string& adUnitId) {
    const std::optional<AdFormat> format = FullScreenFormatOf(adUnitId, "shown");
    if (!format) {
        return false;
    }
    // Showing uses up the loaded ad: readiness stays false until another LoadSucceeded or
    // SetReady(true).
    ready_[adUnitId] = false;
    RaiseShown(*format, adUnitId);
    return true;
}

bool ScriptedAdMediation::Clicked(const std::string& adUnitId) {
    const std::optional<AdFormat> format = FormatOf(adUnitId, "clicked");
    if (!format) {
        return false;
    }
    RaiseClicked(*format, adUnitId);
    return true;
}

// Leaves the ready flag alone and doesn't require an earlier Shown; keeping a realistic order is
// up to the script.
bool ScriptedAdMediation::Closed(const std::string& adUnitId) {
    const std::optional<AdFormat> format = FullScreenFormatOf(adUnitId, "closed");
    if (!format) {
        return false;
    }
    RaiseClosed(*format, adUnitId);
    return true;
}

bool ScriptedAdMediation::Expired(const std::string& adUnitId) {
    const std::optional<AdFormat> format = FullScreenFormatOf(adUnitId, "expired");
    if (!format) {
        return false;
    }
    ready_[adUnitId] = false;
    RaiseExpired(*format, adUnitId);
    return true;
}

bool ScriptedAdMediation::FailedToPlay(const std::string& adUnitId, AdErrorCode code, std::string message) {
    // Uses FormatOf rather than FullScreenFormatOf because the check below turns away banners and
    // interstitials alike, with a single error.
    const std::optional<AdFormat> format = FormatOf(adUnitId, "failed to play");
    if (!format) {
        return false;
    }
    if (*format != AdFormat::RewardedVideo) {
        Log::Error("Only rewarded videos have a failed-to-play notification: " + adUnitId, kLogContext);
        return false;
    }
    ready_[adUnitId] = false;
    OnRewardedVideoFailedToPlay.Raise(adUnitId, ErrorOf(code, std::move(message)));
    return true;
}

bool ScriptedAdMediation::RewardReceived(const std::string& adUnitId, const std::string& label,
                                         float amount) {
    const std::optional<AdFormat> format = FormatOf(adUnitId, "reward received");
    if (!format) {
        return false;
    }
    if (*format != AdFormat::RewardedVideo) {
        Log::Error("Only rewarded videos grant rewards: " + adUnitId, kLogContext);
        return false;
    }
    OnRewardedVideoReceivedReward.Raise(adUnitId, label, amount);
    return true;
}

// Skips the format lookup, so impressions are passed on even for an ad unit that was never
// requested.
void ScriptedAdMediation::Impression(const std::string& adUnitId, const AdImpressionData& data,
                                     bool onWorkerThread) {
    ReportImpression(adUnitId, data,
                     onWorkerThread ? ImpressionChannel::WorkerThread : ImpressionChannel::MainThread);
}

// Changes the answer to readiness queries without raising an event or needing a known ad unit.
void ScriptedAdMediation::SetReady(const std::string& adUnitId, bool ready) {
    ready_[adUnitId] = ready;
}

// An empty adUnitId matches every ad unit: after requests for banners "a" and "b", counting
// RequestBanner gives 2 without an id and 1 for "a". Ids passed to LoadPlugins sit in adUnitIds,
// which isn't searched.
int ScriptedAdMediation::CountOf(CallKind kind, std::string_view adUnitId) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.kind == kind && (adUnitId.empty() || call.adUnitId == adUnitId);
    }));
}

// Searches from the newest call backwards. The result is null if nothing matches, otherwise it
// points at the recorded entry itself, not at a copy.
const ScriptedAdMediation::Call* ScriptedAdMediation::LastOf(CallKind kind, std::string_view adUnitId) const {
    const auto found = std::find_if(calls_.rbegin(), calls_.rend(), [&](const Call& call) {
        return call.kind == kind && (adUnitId.empty() || call.adUnitId == adUnitId);
    });
    return found == calls_.rend() ? nullptr : &*found;
}

void ScriptedAdMediation::Remember(const std::string& adUnitId, AdFormat format, bool fromPlugin) {
    (fromPlugin ? pluginFormats_ : requestFormats_)[adUnitId] = format;
}

std::optional<AdFormat> ScriptedAdMediation::FormatOf(const std::string& adUnitId,
                                                      std::string_view notification) const {
    // The plug-in's format wins over that of a request: an id loaded as a rewarded video and then
    // requested as a banner still gets rewarded video events.
    if (const auto plugin = pluginFormats_.find(adUnitId); plugin != pluginFormats_.end()) {
        return plugin->second;
    }
    if (const auto request = requestFormats_.find(adUnitId); request != requestFormats_.end()) {
        return request->second;
    }
    Log::Error("No " + std::string(notification) + " notification for the ad unit \"" + adUnitId +
                   "\": no plug-in was loaded for it and it was never requested",
               kLogContext);
    return std::nullopt;
}

std::optional<AdFormat> ScriptedAdMediation::FullScreenFormatOf(const std::string& adUnitId,
                                                                std::string_view notification) const {
    const std::optional<AdFormat> format = FormatOf(adUnitId, notification);
    // An unknown ad unit gives an empty optional, which doesn't equal Banner, so it falls through
    // and only the error from FormatOf is logged.
    if (format == AdFormat::Banner) {
        Log::Error("A banner has no " + std::string(notification) + " notification: " + adUnitId,
                   kLogContext);
        return std::nullopt;
    }
    return format;
}

// An ad unit without an entry counts as not ready, and find avoids adding one.
bool ScriptedAdMediation::Ready(const std::string& adUnitId) const {
    const auto found = ready_.find(adUnitId);
    return found != ready_.end() && found->second;
}

}  // namespace Engine
