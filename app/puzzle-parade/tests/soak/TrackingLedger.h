#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/puzzle-parade/tests/soak/EventKey.h"

namespace App::Testing {

// One batch the backend stand-in received at the event endpoint, and what its answer did to it
// for the game: delivered (200, whole, within the time-out), dropped (another status below 400)
// or failed (anything else: the game sends it again).
struct ReceivedBatch {
    enum class Answer { Delivered, Dropped, Failed };
    Answer answer = Answer::Failed;
    std::vector<EventKey> events;

    // From a record of the stand-in's request log.
    static ReceivedBatch FromRequest(const nlohmann::json& request);
    bool Settled() const { return answer != Answer::Failed; }
};

// What one run of the game left for the tracking checks.
struct TrackingRun {
    // Ended by SIGKILL, and whether at a frame it was told (so the last store is the file's).
    bool killed = false;
    bool killedAnywhere = false;
    // The events the run queued, in order, and how many of them came before its last store.
    std::vector<EventKey> queued;
    std::size_t queuedBeforeLastStore = 0;
    // What the run's last store of "tracking.bin" wrote, when it stored at all.
    std::optional<std::vector<EventKey>> lastStore;
    std::vector<ReceivedBatch> batches;
    // "tracking.bin" after the run (empty when there is none).
    std::vector<EventKey> fileAfter;
};

// The delivery guarantees of the tracking queue checked over consecutive runs on one data
// folder: the game sends only what it queued or read back, every event is delivered, dropped by
// its answer or still in the file (a kill may lose what came after the run's last store), and an
// event is sent again after its answer only when a run ended while the file still held it.
class TrackingLedger {
public:
    // Checks the run against the runs before it; the problems found, each naming its event.
    std::vector<std::string> Add(const TrackingRun& run);

    // What the runs so far went through, to show that a row reached what it was made for.
    struct Tally {
        std::size_t queued = 0;
        std::size_t delivered = 0;
        std::size_t dropped = 0;
        // Sent again after an answer, because a run ended while tracking.bin held them.
        std::size_t sentAgain = 0;
        // Lost by kills.
        std::size_t lost = 0;
        // Still in tracking.bin.
        std::size_t waiting = 0;
    };
    Tally Count() const;

private:
    void CheckSent(const TrackingRun& run, std::vector<std::string>& problems) const;
    void CheckFileAfterCleanEnd(const TrackingRun& run, const std::set<EventKey>& settledNow,
                                std::vector<std::string>& problems) const;
    void CheckFileIsLastStore(const TrackingRun& run, std::vector<std::string>& problems) const;
    void CheckEveryEventIsAccountedFor(const TrackingRun& run, std::vector<std::string>& problems) const;

    // Every event queued so far, with the run (from 1) that queued it.
    std::map<EventKey, int> queued_;
    std::set<EventKey> settled_;
    std::set<EventKey> delivered_;
    // Queued by a killed run after its last store: a kill may lose them.
    std::set<EventKey> mayBeLost_;
    // "tracking.bin" after the last run.
    std::vector<EventKey> file_;
    std::size_t sentAgain_ = 0;
    int runs_ = 0;
};

}  // namespace App::Testing
