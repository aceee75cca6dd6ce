#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/singletons/SingletonPersistentAutoCreate.h"
#include "game/sdk/tracking/TrackingEvent.h"
#include "game/sdk/tracking/TrackingImpressionEvent.h"

namespace Kavora::SDK {

// Records the analytics events of the game and of the publisher services and delivers them to
// the backend in batches of up to MAX_EVENTS: at once when that many wait, else WAITING_TIME
// seconds of real time after the first one came, and only once the device's backend id is set.
// Every event is stamped (time, session id, configuration id, build version) and forwarded to the
// social/analytics SDK. The main queue survives restarts in "tracking.bin", written whenever the
// application goes to the background or quits: the batch on its way first, then the waiting
// events. A second queue for cross-promotion events lives in memory only and has its own
// endpoint. Ad impression records go to their own endpoint.
//
// A batch that fails (network error or HTTP error) goes back to the end of its queue and the send
// loop goes on a second later; a batch answered with another status than 200 is dropped.
// Delivery is at least once: an event is sent again only when a run ended after its batch was
// stored on its way and before a later pause or quit stored the queue its answer left.
//
// Set up by the boot sequence: Initialize (build settings) before the first event, SetKVUID once
// the device is known, cfgId from the configuration. Main thread only.
class TrackingManager : public Utilities::SingletonPersistentAutoCreate<TrackingManager> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view kShortName = "TrackingManager";

    static constexpr double MAX_SESSION_INTERRUPTED_TIME = 60.0;  // seconds of pause for a new session
    static constexpr std::size_t MAX_QUEUE = 3000;                // main-queue cap when an event comes
    static constexpr std::string_view TRACKING_SAVE = "tracking.bin";
    static constexpr double WAITING_TIME = 10.0;  // real seconds the first event waits for more
    static constexpr std::size_t MAX_EVENTS = 5;  // per batch, and the length that sends at once
    static constexpr std::string_view impressionURL = "tracking/impression";
    static constexpr std::string_view xPromoEndpoint = "tracking/xpromo";

    static constexpr int kBatchTimeoutSeconds = 5;
    static constexpr int kImpressionTimeoutSeconds = 30;
    static constexpr int kImpressionAttempts = 3;
    static constexpr double kPauseBetweenBatches = 1.0;  // real seconds
    static constexpr std::string_view kDefaultCfgId = "localConfig";

    // The configuration id stamped on every event; the boot sequence may set it directly.
    std::string cfgId;

    void Initialize(GameInfo gameInfo);
    void SetCFGID(std::string newCfgId) { cfgId = std::move(newCfgId); }
    // Sets the backend id that gates sending, then asks both queues to send what waits.
    void SetKVUID(std::string uid);

    // Forwards the event to the social SDK, queues it on the main queue (dropping the oldest
    // beyond MAX_QUEUE) and decides whether to send. The value and level are free text; none is
    // kept as none (null in "tracking.bin", "" on the wire).
    void SendEvent(std::string_view eventName, std::optional<std::string_view> eventValue = std::nullopt,
                   std::optional<std::string_view> level = std::nullopt);
    // The same on the cross-promotion queue, without a cap.
    void SendCrossPromoEvent(std::string_view eventName,
                             std::optional<std::string_view> eventValue = std::nullopt,
                             std::optional<std::string_view> level = std::nullopt);
    // Posts one impression record (up to kImpressionAttempts tries, then dropped). It needs
    // neither the backend id nor a connection.
    void SendImpressionData(TrackingImpressionEvent eventData);

    // Initialises the social SDK (activating the app once that is done) or, when it already is,
    // activates the app; then calls the callback.
    void SocialAppActive(std::function<void()> callback = {});

    // The send decision of each queue: with MAX_EVENTS waiting, or forced, the send loop starts
    // (stopping the count-down) unless one runs; otherwise a count-down starts for a queue that
    // is not empty.
    void StartCheckSendEvents(bool forceSendAll = false);
    void StartCheckSendXPromoEvents(bool forceSendAll = false);

    // The writes and deletions of "tracking.bin": Utils::SaveFile and Utils::DeleteSaveFile,
    // unless a test gives others to play a full disk or a file that cannot be deleted (which
    // permissions cannot do for a test run as root).
    struct QueueFileAccess {
        std::function<bool(const std::vector<TrackingEvent>&)> save;
        std::function<bool()> remove;
    };
    void UseQueueFileAccess(QueueFileAccess access) { queueFile_ = std::move(access); }

    // Told of each event the main queue takes and of each store of "tracking.bin" (the list
    // the file now holds, empty when it was cleared; a failed write is not told): the journal a
    // test compares with what the backend received and with the file.
    struct QueueObserver {
        std::function<void(const TrackingEvent&)> queued;
        std::function<void(const std::vector<TrackingEvent>&)> stored;
    };
    void ObserveQueue(QueueObserver observer) { observer_ = std::move(observer); }

    // ---- state, for the services and tests ----
    // The main queue, oldest first (read from "tracking.bin" on first use).
    const std::deque<TrackingEvent>& Queue() { return MainQueue(); }
    const std::deque<TrackingEvent>& XPromoQueue() const { return xPromo_.events; }
    bool IsSendingEvent() const { return main_.sending; }
    bool IsSendingXpromoEvent() const { return xPromo_.sending; }
    bool IsCountingDown() const { return main_.waitingTask.IsRunning(); }
    // The current session id.
    const std::string& Id() const { return id_; }
    const std::string& KVUID() const { return kvUID_; }
    const GameInfo& BuildSettings() const { return gameInfo_; }

protected:
    void OnSingletonCreate() override;
    void OnAppPaused(bool paused) override;
    void OnAppQuit() override;

private:
    enum class ChannelKind { Main, CrossPromo };

    // One queue with its send loop and count-down.
    struct Channel {
        explicit Channel(ChannelKind k) : kind(k) {}
        ChannelKind kind;
        std::deque<TrackingEvent> events;
        bool sending = false;
        Engine::TaskHandle waitingTask;
        // The batch whose request runs: stored ahead of the waiting events, and put back at the
        // front should the loop be stopped before its answer.
        std::vector<TrackingEvent> inFlight;
    };

    std::deque<TrackingEvent>& MainQueue();
    void LoadMainQueue();
    // Writes the batch on its way and the main queue to "tracking.bin", or clears the file when
    // both are empty.
    void SaveMainQueue();
    // A new session id when there is none or the last pause lasted too long.
    void GenerateUID();
    double SteadyNow() const;

    TrackingEvent MakeEvent(std::string_view eventName, std::optional<std::string_view> eventValue,
                            std::optional<std::string_view> level) const;
    void SendSocialEvent(std::string_view eventName, std::optional<std::string_view> eventValue) const;

    void StartCheck(Channel& channel, bool forceSendAll);
    std::string EndpointOf(const Channel& channel) const;
    Engine::Task CountDown(Channel& channel);
    Engine::Task SendLoop(Channel& channel);
    Engine::Task PostBatch(Channel& channel);
    Engine::Task PostImpression(TrackingImpressionEvent record);

    // "tracking.bin" once nothing is left to send: deleted, else emptied, else left alone for
    // the rest of the run (logged once). Whether it now holds no event.
    bool ClearQueueFile();
    bool SaveQueueFile(const std::vector<TrackingEvent>& events) const;
    bool DeleteQueueFile() const;

    QueueFileAccess queueFile_;
    QueueObserver observer_;
    Channel main_{ChannelKind::Main};
    Channel xPromo_{ChannelKind::CrossPromo};
    bool mainLoaded_ = false;
    // "tracking.bin" holds delivered events and could be neither deleted nor emptied.
    bool queueFileStuck_ = false;
    std::string kvUID_;
    std::string id_;
    GameInfo gameInfo_;
    bool initialized_ = false;
    bool warnedUninitialized_ = false;
    // Steady time of the last pause, or of the session id's making.
    double startPauseTime_ = 0.0;
};

}  // namespace Kavora::SDK
