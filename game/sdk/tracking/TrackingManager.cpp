// The analytics events of the game and the publisher services: stamped, queued, kept across runs
// and posted to the backend in batches; ad impression records on their own.
//
// Sections:
//   set-up                  the configuration id and session at creation, the build settings, the backend id
//   queueing                stamping events, the main and cross-promotion queues, the social SDK
//   the main queue on disk  "tracking.bin" read on first use, written on pauses and on quitting
//   sessions and pauses     a new session after a long pause; coming back sends what waits
//   sending                 the count-down, the send loop, one batch and its answer
//   impressions             an impression record posted, up to three attempts

#include "game/sdk/tracking/TrackingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/crypto/Uuid.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SocialSdk.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/KavoraSDK.h"
#include "game/sdk/Logger.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/SaveString.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/sdk/tracking/TrackingMessage.h"

namespace Kavora::SDK {
namespace {

std::optional<std::string> Copy(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

// The value to sum of an event: the value read as a number in the "C" locale (whatever the
// user's), surrounding blanks allowed; none for a value that is empty, not a number or not finite.
std::optional<double> ValueToSum(std::optional<std::string_view> value) {
    if (!value) {
        return std::nullopt;
    }
    std::string_view text = *value;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// ---- set-up ----

void TrackingManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TrackingManager, Engine::Component>("TrackingManager");
}

void TrackingManager::OnSingletonCreate() {
    if (cfgId.empty()) {
        cfgId = OfflineData::GetString(SaveString::CFGID, kDefaultCfgId);
    }
    GenerateUID();
}

void TrackingManager::Initialize(GameInfo gameInfo) {
    gameInfo_ = std::move(gameInfo);
    initialized_ = true;
}

void TrackingManager::SetKVUID(std::string uid) {
    kvUID_ = std::move(uid);
    StartCheckSendEvents(true);
    StartCheckSendXPromoEvents(true);
}

// ---- queueing ----

TrackingEvent TrackingManager::MakeEvent(std::string_view eventName,
                                         std::optional<std::string_view> eventValue,
                                         std::optional<std::string_view> level) const {
    TrackingEvent event;
    event.eventName = std::string(eventName);
    event.value = Copy(eventValue);
    event.timeInMs = Utils::GetTimeStamp();
    event.id = id_;
    event.cfgId = cfgId;
    event.appVersion = gameInfo_.buildVersion + "-" + gameInfo_.buildNumber;
    event.level = Copy(level);
    return event;
}

void TrackingManager::SendEvent(std::string_view eventName, std::optional<std::string_view> eventValue,
                                std::optional<std::string_view> level) {
    if (!initialized_ && !warnedUninitialized_) {
        warnedUninitialized_ = true;
        Logger::Error("TrackingManager: an event came before Initialize; events wait for the build settings");
    }
    SendSocialEvent(eventName, eventValue);
    std::deque<TrackingEvent>& queue = MainQueue();
    queue.push_back(MakeEvent(eventName, eventValue, level));
    if (observer_.queued) {
        observer_.queued(queue.back());
    }
    if (queue.size() > MAX_QUEUE) {
        queue.pop_front();
    }
    StartCheckSendEvents(false);
}

void TrackingManager::SendCrossPromoEvent(std::string_view eventName,
                                          std::optional<std::string_view> eventValue,
                                          std::optional<std::string_view> level) {
    SendSocialEvent(eventName, eventValue);
    xPromo_.events.push_back(MakeEvent(eventName, eventValue, level));
    StartCheckSendXPromoEvents(false);
}

void TrackingManager::SendSocialEvent(std::string_view eventName,
                                      std::optional<std::string_view> eventValue) const {
    Engine::SocialSdk& social = Engine::Platform::Of(GetWorld()).Social();
    if (!social.IsInitialized()) {
        return;
    }
    social.LogAppEvent(std::string(eventName), ValueToSum(eventValue), {});
}

void TrackingManager::SocialAppActive(std::function<void()> callback) {
    Engine::SocialSdk& social = Engine::Platform::Of(GetWorld()).Social();
    if (!social.IsInitialized()) {
        social.Initialize([&social, callback = std::move(callback)] {
            social.ActivateApp();
            if (callback) {
                callback();
            }
        });
        return;
    }
    social.ActivateApp();
    if (callback) {
        callback();
    }
}

// ---- the main queue on disk ----

std::deque<TrackingEvent>& TrackingManager::MainQueue() {
    if (!mainLoaded_) {
        mainLoaded_ = true;
        LoadMainQueue();
    }
    return main_.events;
}

void TrackingManager::LoadMainQueue() {
    if (!Utils::IsSaveFileExist(TRACKING_SAVE)) {
        return;
    }
    try {
        std::optional<std::vector<TrackingEvent>> stored =
            Utils::LoadFile<std::vector<TrackingEvent>>(TRACKING_SAVE);
        if (stored) {
            // Events queued before the file was read stay after the stored ones.
            main_.events.insert(main_.events.begin(), std::make_move_iterator(stored->begin()),
                                std::make_move_iterator(stored->end()));
        }
    } catch (const std::exception& error) {
        Logger::Error(error.what());
    }
}

void TrackingManager::SaveMainQueue() {
    const std::deque<TrackingEvent>& queue = MainQueue();
    // The batch on its way is older than every waiting event, so it goes first. Should the run end
    // before its answer comes, the next run sends it again.
    std::vector<TrackingEvent> list;
    try {
        list.reserve(main_.inFlight.size() + queue.size());
        list.assign(main_.inFlight.begin(), main_.inFlight.end());
        list.insert(list.end(), queue.begin(), queue.end());
    } catch (const std::exception& error) {
        Logger::Error(std::string("[TrackingEvents]: ") + error.what());
        return;
    }
    const bool stored = list.empty() ? ClearQueueFile() : SaveQueueFile(list);
    if (!list.empty() && stored) {
        queueFileStuck_ = false;
    }
    if (stored && observer_.stored) {
        observer_.stored(list);
    }
}

bool TrackingManager::ClearQueueFile() {
    if (queueFileStuck_) {
        return false;
    }
    if (!Utils::IsSaveFileExist(TRACKING_SAVE)) {
        return true;
    }
    // Its events were delivered: a file left in place would send them again at every start.
    if (DeleteQueueFile() || SaveQueueFile({})) {
        return true;
    }
    // The file is read once per run, so its events do not come back in this one; trying on every
    // pause would only repeat the failure in the log.
    queueFileStuck_ = true;
    Logger::Error(std::string(TRACKING_SAVE) +
                  " can be neither deleted nor emptied: its events are not sent again in this run, but "
                  "may be at the next start");
    return false;
}

bool TrackingManager::SaveQueueFile(const std::vector<TrackingEvent>& events) const {
    return queueFile_.save ? queueFile_.save(events) : Utils::SaveFile(events, TRACKING_SAVE);
}

bool TrackingManager::DeleteQueueFile() const {
    return queueFile_.remove ? queueFile_.remove() : Utils::DeleteSaveFile(TRACKING_SAVE);
}

// ---- sessions and pauses ----

double TrackingManager::SteadyNow() const {
    return GetWorld().GetTime().SteadyTime();
}

void TrackingManager::GenerateUID() {
    const double now = SteadyNow();
    if (id_.empty() || now - startPauseTime_ > MAX_SESSION_INTERRUPTED_TIME) {
        id_ = Engine::Uuid::NewV4();
        startPauseTime_ = now;
    }
}

void TrackingManager::OnAppPaused(bool paused) {
    if (paused) {
        startPauseTime_ = SteadyNow();
        SaveMainQueue();
        return;
    }
    GenerateUID();
    SocialAppActive();
    StartCheckSendEvents(true);
    StartCheckSendXPromoEvents(true);
}

void TrackingManager::OnAppQuit() {
    SaveMainQueue();
}

// ---- sending ----

void TrackingManager::StartCheckSendEvents(bool forceSendAll) {
    MainQueue();
    StartCheck(main_, forceSendAll);
}

void TrackingManager::StartCheckSendXPromoEvents(bool forceSendAll) {
    StartCheck(xPromo_, forceSendAll);
}

void TrackingManager::StartCheck(Channel& channel, bool forceSendAll) {
    if (channel.events.size() >= MAX_EVENTS || forceSendAll) {
        if (channel.sending) {
            return;
        }
        channel.waitingTask.Stop();
        channel.waitingTask = {};
        StartTask(SendLoop(channel));
    } else if (!channel.waitingTask.IsRunning() && !channel.events.empty()) {
        channel.waitingTask = StartTask(CountDown(channel));
    }
}

Engine::Task TrackingManager::CountDown(Channel& channel) {
    co_await Engine::DelayRealtime(WAITING_TIME);
    channel.waitingTask = {};
    if (channel.kind == ChannelKind::Main) {
        StartCheckSendEvents(true);
    } else {
        StartCheckSendXPromoEvents(true);
    }
}

std::string TrackingManager::EndpointOf(const Channel& channel) const {
    return Utils::BackendUrl(gameInfo_, channel.kind == ChannelKind::Main
                                            ? std::string_view(gameInfo_.trackingEventAPI)
                                            : xPromoEndpoint);
}

Engine::Task TrackingManager::SendLoop(Channel& channel) {
    if (kvUID_.empty() || !initialized_) {
        co_return;
    }
    // However the loop ends (also stopped with its object): the flag goes down, and a batch whose
    // request was still on its way goes back to the front of the queue.
    struct Running {
        explicit Running(Channel& c) : channel(c) { channel.sending = true; }
        ~Running() {
            channel.events.insert(channel.events.begin(), std::make_move_iterator(channel.inFlight.begin()),
                                  std::make_move_iterator(channel.inFlight.end()));
            channel.inFlight.clear();
            channel.sending = false;
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        Channel& channel;
    };
    const Running running(channel);
    const bool online = KavoraSDK::IsInternetConnected();
    if (!online) {
        Logger::Error("Cannot send event when you're offline");
    }
    while (online && !channel.events.empty()) {
        co_await PostBatch(channel);
        if (!channel.events.empty()) {
            co_await Engine::DelayRealtime(kPauseBetweenBatches);
        }
    }
}

Engine::Task TrackingManager::PostBatch(Channel& channel) {
    const std::size_t count = std::min(MAX_EVENTS, channel.events.size());
    channel.inFlight.assign(
        std::make_move_iterator(channel.events.begin()),
        std::make_move_iterator(channel.events.begin() + static_cast<std::ptrdiff_t>(count)));
    channel.events.erase(channel.events.begin(), channel.events.begin() + static_cast<std::ptrdiff_t>(count));

    DeviceInfo& device = DeviceInfo::Instance();
    TrackingMessage message;
    message.bundleId = GetWorld().Identity().packageId;
    message.country = device.Country();
    message.device = device.DeviceModel();
    message.platform = device.Platform();
    message.kvUid = device.KVUID();
    message.osVersion = device.OsVersion();
    message.kvSdkVersion = KavoraSDK::GetVersion();
    message.subMessages = channel.inFlight;

    Engine::HttpRequest request =
        Utils::GetRequest(EndpointOf(channel), "POST", gameInfo_.kavoraToken,
                          Utils::GetBodyRawFromSerializeClass(message), kBatchTimeoutSeconds);
    Utils::Send(request);
    co_await request;

    if (request.IsNetworkError() || request.IsHttpError()) {
        Logger::Error(std::to_string(request.StatusCode()) + " - Send event Error: " + request.Error());
        channel.events.insert(channel.events.end(), std::make_move_iterator(channel.inFlight.begin()),
                              std::make_move_iterator(channel.inFlight.end()));
    }
    channel.inFlight.clear();
}

// ---- impressions ----

void TrackingManager::SendImpressionData(TrackingImpressionEvent eventData) {
    StartTask(PostImpression(std::move(eventData)));
}

Engine::Task TrackingManager::PostImpression(TrackingImpressionEvent record) {
    const std::string url = Utils::BackendUrl(gameInfo_, impressionURL);
    const std::vector<std::uint8_t> body = Utils::GetBodyRawFromSerializeClass(record);
    for (int attempt = 0; attempt < kImpressionAttempts; ++attempt) {
        Engine::HttpRequest request =
            Utils::GetRequest(url, "POST", gameInfo_.kavoraToken, body, kImpressionTimeoutSeconds);
        Utils::Send(request);
        co_await request;
        if (request.StatusCode() == 200) {
            co_return;
        }
        if (request.IsNetworkError() || request.IsHttpError()) {
            Logger::Error(std::to_string(request.StatusCode()) + " - Send event Error: " + request.Error());
        }
    }
}

}  // namespace Kavora::SDK
