// The desktop stand-in for an ad mediation SDK: loads, shows, expiries and rewards played out on the
// world's steady time, every outcome reported at a later frame.
//
// Sections:
//   requests       the SDK's calls: initialising, plug-ins, banners, interstitials, rewarded videos
//   the screen     the full-screen ad and the banner on show, closed or clicked by the player
//   the frame      the task that advances loads, expiries, refreshes and the ad on screen each frame
//   loading        a request's latency and fill drawn, the load finished when it is due
//   showing        a full-screen ad put on and taken off the screen; finding a unit
//   notifications  queued log lines and events: failures, impressions and their data

#include "platform/desktop/DesktopAdMediation.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/platform/Platform.h"

namespace Desktop {
namespace {

using Engine::AdErrorCode;
using Engine::AdFormat;

constexpr std::string_view kLogContext = "desktop ads";

// Names an ad for the log lines: the format's name with its spaces turned into dashes, then the
// unit id in quotes.
std::string Describe(AdFormat format, const std::string& adUnitId) {
    std::string text(Engine::AdFormatName(format));
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c == ' ' ? '-' : c; });
    return text + " \"" + adUnitId + "\"";
}

// Writes the impression data as JSON text. An ordered object keeps members in insertion order, so
// the order of the calls below is the order in the text.
std::string JsonOf(const Engine::AdImpressionData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const auto put = [&json](const char* name, const auto& value) {
        // Tests whether the field is set, not its value: an unset field leaves no key at all,
        // while a revenue of 0 is still written.
        if (value) {
            json[name] = *value;
        }
    };
    put("adUnitName", data.adUnitName);
    put("adUnitFormat", data.adUnitFormat);
    put("currency", data.currency);
    put("publisherRevenue", data.publisherRevenue);
    put("adGroupPriority", data.adGroupPriority);
    put("country", data.country);
    put("precision", data.precision);
    put("networkName", data.networkName);
    put("networkPlacementId", data.networkPlacementId);
    put("appVersion", data.appVersion);
    put("adUnitId", data.adUnitId);
    put("impressionId", data.impressionId);
    put("adGroupId", data.adGroupId);
    put("adGroupName", data.adGroupName);
    put("adGroupType", data.adGroupType);
    return json.dump();
}

}  // namespace

// The random source takes its seed from settings_, not from the moved-from parameter. That relies
// on settings_ being declared before random_ in the class, since members are initialised in
// declaration order.
DesktopAdMediation::DesktopAdMediation(Engine::World& world, AdSettings settings, std::string country)
    : AdMediationSdk(world.MainThread()),
      world_(&world),
      settings_(std::move(settings)),
      country_(std::move(country)),
      random_(settings_.seed),
      token_(std::make_shared<const bool>(true)) {}

// The task's coroutine works on this object, so it is stopped before the members go.
DesktopAdMediation::~DesktopAdMediation() {
    runner_.Stop();
}

// ---- requests ----

void DesktopAdMediation::Initialize() {
    EnsureRunning();
    if (initialized_) {
        // A repeated call still gets its event, queued for a later frame like the first one.
        Queue("Initialised", [this] { OnInitialized.Raise(); });
        return;
    }
    // Advance turns this into initialized_ at the next frame. Until then requests and shows fail
    // with NotInitialized, and further calls merge into the same single event.
    initializing_ = true;
}

void DesktopAdMediation::LoadPlugins(AdFormat format, const AdUnitIds& adUnitIds) {
    for (const std::string& id : adUnitIds) {
        // An id that is already known keeps its unit untouched, so loading the plug-ins again
        // loses no ad or pending load. An id registered in another format is logged and skipped,
        // and the rest of the list goes on.
        const auto [unit, added] = units_.try_emplace(id);
        if (!added && unit->second.format != format) {
            Engine::Log::Error("The ad unit \"" + id + "\" already has a plug-in of another format",
                               kLogContext);
            continue;
        }
        unit->second.format = format;
    }
}

void DesktopAdMediation::RequestBanner(const std::string& adUnitId, Engine::BannerPosition position,
                                       Engine::AdSize maxSize, const Engine::AdKeywords& /*keywords*/) {
    // Stored before the request so that they count even when it joins a load already under way:
    // FinishLoad reports the height of the size held at that time. A missing unit is reported by
    // Request.
    if (Unit* unit = Find(adUnitId, AdFormat::Banner)) {
        unit->position = position;
        unit->size = maxSize;
    }
    Request(adUnitId, AdFormat::Banner);
}

void DesktopAdMediation::ShowBanner(const std::string& adUnitId) {
    if (Unit* unit = Find(adUnitId, AdFormat::Banner)) {
        EnsureRunning();
        // May be set before an ad has loaded; AdvanceUnit counts the impression in the first frame
        // where the banner is both visible and loaded.
        unit->visible = true;
        return;
    }
    Engine::Log::Error("No banner plug-in for the ad unit \"" + adUnitId + "\" to show", kLogContext);
}

void DesktopAdMediation::HideBanner(const std::string& adUnitId) {
    if (Unit* unit = Find(adUnitId, AdFormat::Banner)) {
        // The ad stays loaded and keeps its impressed mark, so showing the same ad again is no
        // second impression. A refresh that falls due while hidden starts once the banner is
        // visible again.
        unit->visible = false;
    }
}

void DesktopAdMediation::SetBannerAutorefresh(const std::string& adUnitId, bool enabled) {
    if (Unit* unit = Find(adUnitId, AdFormat::Banner)) {
        // Read when a refresh falls due; a load already under way still finishes.
        unit->autorefresh = enabled;
        return;
    }
    Engine::Log::Error("No banner plug-in for the ad unit \"" + adUnitId + "\" to refresh", kLogContext);
}

void DesktopAdMediation::RequestInterstitial(const std::string& adUnitId,
                                             const Engine::AdKeywords& /*keywords*/) {
    Request(adUnitId, AdFormat::Interstitial);
}

bool DesktopAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId, AdFormat::Interstitial);
    return unit != nullptr && unit->loaded;
}

void DesktopAdMediation::ShowInterstitial(const std::string& adUnitId) {
    Show(adUnitId, AdFormat::Interstitial);
}

void DesktopAdMediation::RequestRewardedVideo(const std::string& adUnitId,
                                              const Engine::RewardedVideoOptions& /*options*/) {
    Request(adUnitId, AdFormat::RewardedVideo);
}

bool DesktopAdMediation::IsRewardedVideoReady(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId, AdFormat::RewardedVideo);
    return unit != nullptr && unit->loaded;
}

void DesktopAdMediation::ShowRewardedVideo(const std::string& adUnitId, const std::string& /*customData*/) {
    Show(adUnitId, AdFormat::RewardedVideo);
}

// ---- the screen ----

std::optional<Engine::FullScreenAd> DesktopAdMediation::FullScreenAdShown() const {
    if (!onScreen_) {
        return std::nullopt;
    }
    const double now = Now();
    Engine::FullScreenAd shown;
    shown.format = onScreen_->format;
    shown.adUnitId = onScreen_->adUnitId;
    shown.length = settings_.adLength;
    // Started at 10 with a length of 5, the ad has 3 seconds left at 12. At 16 the result is held
    // at 0, since an ad drawn by a back end can stay up past its end.
    shown.remaining = std::max(0.0, onScreen_->startedAt + settings_.adLength - now);
    shown.closable = Closable(*onScreen_, now);
    shown.rewarded = onScreen_->rewarded;
    return shown;
}

void DesktopAdMediation::CloseFullScreenAd() {
    // An interstitial still playing ignores the call, as does an empty screen.
    if (onScreen_ && Closable(*onScreen_, Now())) {
        Close();
    }
}

void DesktopAdMediation::ClickFullScreenAd() {
    if (!onScreen_) {
        return;
    }
    // Copied because the ad may have left the screen by the time the click is raised. The click
    // itself does not close the ad.
    const std::string id = onScreen_->adUnitId;
    const AdFormat format = onScreen_->format;
    Queue(Describe(format, id) + " clicked", [this, format, id] { RaiseClicked(format, id); });
}

std::optional<Engine::ShownBanner> DesktopAdMediation::BannerShown() const {
    // Units are ordered by id, so with several banners visible and loaded the one with the lowest
    // id is reported. A banner being refreshed still counts, as its old ad stays loaded.
    for (const auto& [id, unit] : units_) {
        if (unit.format == AdFormat::Banner && unit.visible && unit.loaded) {
            return Engine::ShownBanner{id, unit.position, unit.size};
        }
    }
    return std::nullopt;
}

void DesktopAdMediation::ClickBanner() {
    if (const std::optional<Engine::ShownBanner> banner = BannerShown()) {
        const std::string id = banner->adUnitId;
        Queue(Describe(AdFormat::Banner, id) + " clicked",
              [this, id] { RaiseClicked(AdFormat::Banner, id); });
    }
}

// ---- the frame ----

double DesktopAdMediation::Now() const {
    return world_->GetTime().SteadyTime();
}

void DesktopAdMediation::EnsureRunning() {
    // One loop at a time serves all units; a second would advance and deliver twice a frame.
    if (!runner_.IsRunning()) {
        runner_ = world_->StartTask(Run());
    }
}

Engine::Task DesktopAdMediation::Run() {
    for (;;) {
        // Waiting comes first, so nothing is raised inside the call that started the task. Advance
        // then runs before Deliver, so what falls due in a frame is also reported in it.
        co_await Engine::NextFrame();
        Advance(Now());
        // False means this object is gone, so the coroutine must end without touching a member.
        if (!Deliver()) {
            co_return;
        }
    }
}

void DesktopAdMediation::Advance(double now) {
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        Queue("Initialised", [this] { OnInitialized.Raise(); });
    }
    // Handlers run later, in Deliver, so none can add units while this loop walks the map.
    for (auto& [id, unit] : units_) {
        AdvanceUnit(id, unit, now);
    }
    AdvanceOnScreen(now);
}

void DesktopAdMediation::AdvanceUnit(const std::string& adUnitId, Unit& unit, double now) {
    // Finishing the load comes before the checks below, so a visible banner queues "loaded" and
    // then its impression in the same frame.
    if (unit.loading && now >= unit.loadDue) {
        FinishLoad(adUnitId, unit, now);
    }
    if (unit.format != AdFormat::Banner) {
        // Loaded at 20 with an expiry of 30, the ad lapses in the first frame at or after 50. Show
        // clears `loaded`, so an ad on screen does not expire.
        if (unit.loaded && settings_.expiry > 0.0 && now >= unit.loadedAt + settings_.expiry) {
            unit.loaded = false;
            const std::string id = adUnitId;
            const AdFormat format = unit.format;
            Queue(Describe(format, id) + " expired", [this, format, id] { RaiseExpired(format, id); });
        }
        return;
    }
    if (!unit.visible || !unit.loaded) {
        return;
    }
    // FinishLoad clears the mark with each new ad, which gives one impression per ad however often
    // the banner is hidden and shown.
    if (!unit.impressed) {
        unit.impressed = true;
        QueueImpression(adUnitId, AdFormat::Banner);
    }
    // The old ad stays loaded meanwhile. With a refresh of 30 and a latency of 1, a load finished
    // at 1 is followed by a request at about 31, finished at about 32, and the next request at
    // about 62.
    if (unit.autorefresh && settings_.bannerRefresh > 0.0 && !unit.loading && now >= unit.refreshDue) {
        StartLoad(unit, now);
    }
}

void DesktopAdMediation::AdvanceOnScreen(double now) {
    if (!onScreen_) {
        return;
    }
    const bool playedToEnd = now >= onScreen_->startedAt + settings_.adLength;
    // The rewarded mark keeps the reward to one per showing. It is queued ahead of the close
    // below, so handlers hear of the reward first.
    if (onScreen_->format == AdFormat::RewardedVideo && playedToEnd && !onScreen_->rewarded) {
        onScreen_->rewarded = true;
        const std::string id = onScreen_->adUnitId;
        Queue(Describe(AdFormat::RewardedVideo, id) + " granted its reward",
              [this, id, label = settings_.rewardLabel, amount = settings_.rewardAmount] {
                  OnRewardedVideoReceivedReward.Raise(id, label, amount);
              });
    }
    // When a back end draws the ad, it stays until CloseFullScreenAd is called.
    if (playedToEnd && !drawn_) {
        Close();
    }
}

bool DesktopAdMediation::Deliver() {
    std::vector<Notification> batch;
    // Taking the whole queue lets handlers call back into the SDK: what they queue goes into the
    // emptied pending_ and waits for the next frame, without disturbing the loop.
    batch.swap(pending_);
    // A local observer of the token, as is the batch: both outlive the SDK if a handler destroys
    // it.
    const std::weak_ptr<const bool> alive = token_;
    for (const Notification& notification : batch) {
        try {
            notification();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("An ad notification's handler failed: ") + error.what(),
                               kLogContext);
        } catch (...) {
            Engine::Log::Error("An ad notification's handler failed with an unknown error", kLogContext);
        }
        // The remaining notifications hold a pointer to the destroyed SDK, so they are dropped.
        if (alive.expired()) {
            return false;
        }
    }
    return true;
}

// ---- loading ----

void DesktopAdMediation::Request(const std::string& adUnitId, AdFormat format) {
    EnsureRunning();
    // Tested before the plug-in, so a request made too early reports NotInitialized even for an
    // unknown unit.
    if (!initialized_) {
        QueueLoadFailure(adUnitId, format, AdErrorCode::NotInitialized);
        return;
    }
    Unit* unit = Find(adUnitId, format);
    if (unit == nullptr) {
        QueueLoadFailure(
            adUnitId, format, AdErrorCode::Internal,
            "no " + std::string(Engine::AdFormatName(format)) + " plug-in is loaded for the ad unit");
        return;
    }
    // The load under way will answer; a second StartLoad would push its due time back and draw
    // again.
    if (unit->loading) {
        return;
    }
    // Banners are left out: requesting one that has an ad loads a new ad.
    if (format != AdFormat::Banner && unit->loaded) {
        Queue(Describe(format, adUnitId) + " loaded",
              [this, adUnitId, format] { RaiseLoaded(format, adUnitId, 0.0f); });
        return;
    }
    StartLoad(*unit, Now());
}

// The draws are made in the same order whatever the settings, so one seed gives one sequence.
void DesktopAdMediation::StartLoad(Unit& unit, double now) {
    const double latencyDraw = random_.Value();
    const double fillDraw = random_.Value();
    unit.loading = true;
    // A range of 1 to 3 with a draw of 0.25 gives 1 + 2 * 0.25 = 1.5 seconds from now.
    unit.loadDue =
        now + settings_.loadLatencyMin + (settings_.loadLatencyMax - settings_.loadLatencyMin) * latencyDraw;
    // Judged when the load starts: going offline or online before it is due does not change the
    // outcome.
    const bool offline =
        Engine::Platform::Of(*world_).Facts().Reachability() == Engine::NetworkReachability::NotReachable;
    if (offline) {
        unit.loadFailure = AdErrorCode::NetworkError;
    } else if (fillDraw < settings_.fillRate || settings_.fillRate >= 1.0) {
        unit.loadFailure.reset();
    } else {
        unit.loadFailure = AdErrorCode::NoFill;
    }
}

void DesktopAdMediation::FinishLoad(const std::string& adUnitId, Unit& unit, double now) {
    unit.loading = false;
    if (unit.format == AdFormat::Banner) {
        // Set before the outcome is looked at, so a failed refresh waits a full interval instead
        // of being retried in the next frame.
        unit.refreshDue = now + settings_.bannerRefresh;
    }
    // `loaded` is left alone, so a banner whose refresh failed keeps showing its earlier ad.
    if (unit.loadFailure) {
        QueueLoadFailure(adUnitId, unit.format, *unit.loadFailure);
        return;
    }
    unit.loaded = true;
    unit.loadedAt = now;
    if (unit.format == AdFormat::Banner) {
        unit.impressed = false;
    }
    const std::string id = adUnitId;
    const AdFormat format = unit.format;
    const auto height = static_cast<float>(unit.size.height);
    Queue(Describe(format, id) + " loaded", [this, format, id, height] { RaiseLoaded(format, id, height); });
}

// ---- showing ----

void DesktopAdMediation::Show(const std::string& adUnitId, AdFormat format) {
    EnsureRunning();
    Unit* unit = Find(adUnitId, format);
    if (!initialized_) {
        QueueShowFailure(adUnitId, format, AdErrorCode::NotInitialized);
        return;
    }
    // An unknown unit, or one of another format, counts as not ready too.
    if (unit == nullptr || !unit->loaded) {
        QueueShowFailure(adUnitId, format, AdErrorCode::NotReady);
        return;
    }
    // Refused before the ad is used up, so the unit stays loaded and can be shown later.
    if (onScreen_) {
        QueueShowFailure(adUnitId, format, AdErrorCode::PlaybackError, "another full-screen ad is on screen");
        return;
    }
    // The ad is spent even if playing it fails below; the unit needs a new request either way.
    unit->loaded = false;
    // Drawn after the refusals above, so refused shows do not shift the random sequence.
    const double failDraw = random_.Value();
    if (failDraw < settings_.showFailureRate || settings_.showFailureRate >= 1.0) {
        QueueShowFailure(adUnitId, format, AdErrorCode::PlaybackError);
        return;
    }
    onScreen_ = OnScreen{format, adUnitId, Now(), false};
    Queue(Describe(format, adUnitId) + " shown", [this, format, adUnitId] { RaiseShown(format, adUnitId); });
    QueueImpression(adUnitId, format);
}

// Needs an ad on screen; both callers check. The screen is cleared at once, while the closed event
// waits in the queue, so a handler of that event can show the next ad.
void DesktopAdMediation::Close() {
    const OnScreen closed = *onScreen_;
    onScreen_.reset();
    const std::string id = closed.adUnitId;
    std::string line = Describe(closed.format, id);
    if (closed.format == AdFormat::Interstitial) {
        line += " dismissed";
    } else {
        line += closed.rewarded ? " closed" : " closed before its end";
    }
    Queue(std::move(line), [this, format = closed.format, id] { RaiseClosed(format, id); });
}

// A video can be closed at any time; an interstitial started at 10 with a length of 5 can be
// closed from 15 on.
bool DesktopAdMediation::Closable(const OnScreen& ad, double now) const {
    return ad.format == AdFormat::RewardedVideo || now >= ad.startedAt + settings_.adLength;
}

// Null for an unknown id and for one registered in another format. The pointer stays valid as
// units are added, since map nodes do not move and units are not erased.
DesktopAdMediation::Unit* DesktopAdMediation::Find(const std::string& adUnitId, AdFormat format) {
    const auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.format == format ? &found->second : nullptr;
}

const DesktopAdMediation::Unit* DesktopAdMediation::Find(const std::string& adUnitId, AdFormat format) const {
    const auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.format == format ? &found->second : nullptr;
}

// ---- notifications ----

void DesktopAdMediation::Queue(std::string line, Notification notification) {
    // The line is written on delivery, just before the handlers run, so the log follows the order
    // of the events and keeps the line even when a handler throws.
    pending_.push_back([line = std::move(line), notification = std::move(notification)] {
        Engine::Log::Info(line, kLogContext);
        notification();
    });
}

void DesktopAdMediation::QueueLoadFailure(const std::string& adUnitId, AdFormat format, AdErrorCode code,
                                          std::string text) {
    // An empty text stands for the settings' text of that code.
    const Engine::AdError error{code, text.empty() ? settings_.FailureText(code) : std::move(text)};
    Queue(Describe(format, adUnitId) + " failed to load: " + error.message,
          [this, adUnitId, format, error] { RaiseLoadFailed(format, adUnitId, error); });
}

void DesktopAdMediation::QueueShowFailure(const std::string& adUnitId, AdFormat format, AdErrorCode code,
                                          std::string text) {
    const Engine::AdError error{code, text.empty() ? settings_.FailureText(code) : std::move(text)};
    Queue(Describe(format, adUnitId) + " failed to play: " + error.message, [this, adUnitId, format, error] {
        // Show is called for interstitials and rewarded videos alone, so the other branch means a
        // video.
        if (format == AdFormat::Interstitial) {
            OnInterstitialFailed.Raise(adUnitId, error);
        } else {
            OnRewardedVideoFailedToPlay.Raise(adUnitId, error);
        }
    });
}

void DesktopAdMediation::QueueImpression(const std::string& adUnitId, AdFormat format) {
    // Built now rather than on delivery, so impressions are numbered in the order they are queued.
    const Engine::AdImpressionData data = MakeImpression(adUnitId, format);
    const Engine::ImpressionChannel channel = settings_.impressionChannel;
    const char* on =
        channel == Engine::ImpressionChannel::WorkerThread ? " (worker thread)" : " (main thread)";
    Queue(Describe(format, adUnitId) + " impression" + on,
          [this, adUnitId, data, channel] { ReportImpression(adUnitId, data, channel); });
}

Engine::AdImpressionData DesktopAdMediation::MakeImpression(const std::string& adUnitId, AdFormat format) {
    Engine::AdImpressionData data;
    data.adUnitId = adUnitId;
    data.adUnitName = "Desktop " + std::string(Engine::AdFormatName(format));
    data.adUnitFormat = std::string(Engine::AdFormatName(format));
    data.currency = settings_.currency;
    const auto revenue = settings_.revenue.find(format);
    // A format without an entry in the settings earns 0.
    data.publisherRevenue = revenue == settings_.revenue.end() ? 0.0 : revenue->second;
    data.adGroupPriority = 1;
    // With no country known the field stays unset, and JsonOf then leaves its key out.
    if (!country_.empty()) {
        data.country = country_;
    }
    data.precision = settings_.precision;
    data.networkName = settings_.network;
    data.networkPlacementId = settings_.network + "-" + adUnitId;
    data.appVersion = world_->Identity().version;
    // Counted up first, so the first impression ends in 1.
    data.impressionId = "desktop-impression-" + std::to_string(++impressions_);
    data.adGroupId = "desktop-group";
    data.adGroupName = "Desktop";
    data.adGroupType = "network";
    // Must come last: the text is made from the fields set above, and one set later would be
    // missing from it.
    data.jsonRepresentation = JsonOf(data);
    return data;
}

}  // namespace Desktop
