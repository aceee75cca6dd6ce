// The tracking queue's delivery guarantees over consecutive runs.
//
// Sections:
//   batches      what the stand-in's answer did to a batch, as the game takes it
//   the ledger   one run checked against the ones before
//   checks       what was sent, the file after a clean end and after any end, the accounting

#include "app/puzzle-parade/tests/soak/TrackingLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

namespace App::Testing {
namespace {

// The delay the fault description of a request names ("delay 400 ms, ..."), or 0.
int DelayOf(const std::string& fault) {
    static const std::regex pattern("delay ([0-9]+) ms");
    std::smatch match;
    return std::regex_search(fault, match, pattern) ? std::stoi(match[1].str()) : 0;
}

std::set<EventKey> SetOf(const std::vector<EventKey>& events) {
    return {events.begin(), events.end()};
}

}  // namespace

// ---- batches ----

ReceivedBatch ReceivedBatch::FromRequest(const nlohmann::json& request) {
    ReceivedBatch batch;
    const int status = request.value("status", 0);
    const std::string fault = request.value("fault", "");
    // Within the game's time-out of 5 s, and whole.
    const bool answered = fault.find("truncate") == std::string::npos && DelayOf(fault) < 5000;
    if (answered && status == 200) {
        batch.answer = Answer::Delivered;
    } else if (answered && status > 0 && status < 400) {
        batch.answer = Answer::Dropped;
    }
    const nlohmann::json body = nlohmann::json::parse(request.value("body", ""), nullptr, false);
    if (body.is_object() && body.contains("subMessages") && body["subMessages"].is_array()) {
        for (const nlohmann::json& event : body["subMessages"]) {
            batch.events.push_back(EventKey::OfJson(event));
        }
    }
    return batch;
}

// ---- the ledger ----

std::vector<std::string> TrackingLedger::Add(const TrackingRun& run) {
    ++runs_;
    std::vector<std::string> problems;
    for (const EventKey& event : run.queued) {
        if (!queued_.emplace(event, runs_).second) {
            problems.push_back("two events queued alike cannot be told apart: " + event.Describe());
        }
    }
    CheckSent(run, problems);
    std::set<EventKey> settledNow;
    for (const ReceivedBatch& batch : run.batches) {
        sentAgain_ += static_cast<std::size_t>(std::ranges::count_if(
            batch.events, [this](const EventKey& event) { return settled_.contains(event); }));
        if (batch.Settled()) {
            settledNow.insert(batch.events.begin(), batch.events.end());
        }
        if (batch.answer == ReceivedBatch::Answer::Delivered) {
            delivered_.insert(batch.events.begin(), batch.events.end());
        }
    }
    if (!run.killed) {
        CheckFileAfterCleanEnd(run, settledNow, problems);
    }
    if (!run.killedAnywhere) {
        CheckFileIsLastStore(run, problems);
    }
    settled_.insert(settledNow.begin(), settledNow.end());
    if (run.killed) {
        mayBeLost_.insert(run.queued.begin() + static_cast<std::ptrdiff_t>(run.queuedBeforeLastStore),
                          run.queued.end());
    }
    CheckEveryEventIsAccountedFor(run, problems);
    file_ = run.fileAfter;
    return problems;
}

TrackingLedger::Tally TrackingLedger::Count() const {
    Tally tally;
    tally.queued = queued_.size();
    tally.delivered = delivered_.size();
    tally.dropped = settled_.size() - delivered_.size();
    tally.sentAgain = sentAgain_;
    tally.waiting = file_.size();
    const std::set<EventKey> file = SetOf(file_);
    tally.lost = static_cast<std::size_t>(std::ranges::count_if(mayBeLost_, [&](const EventKey& event) {
        return !settled_.contains(event) && !file.contains(event);
    }));
    return tally;
}

// ---- checks ----

// Only what the run queued or read from "tracking.bin" is sent, and nothing again once answered
// in this run.
void TrackingLedger::CheckSent(const TrackingRun& run, std::vector<std::string>& problems) const {
    std::set<EventKey> known = SetOf(run.queued);
    known.insert(file_.begin(), file_.end());
    std::set<EventKey> answered;
    for (const ReceivedBatch& batch : run.batches) {
        for (const EventKey& event : batch.events) {
            if (!known.contains(event)) {
                problems.push_back(
                    (settled_.contains(event)
                         ? "sent again after an earlier run's answer, though tracking.bin did not "
                           "hold it: "
                         : "sent, though the run neither queued it nor read it from tracking.bin: ") +
                    event.Describe());
            }
            if (answered.contains(event)) {
                problems.push_back("sent again after its answer in the same run: " + event.Describe());
            }
        }
        if (batch.Settled()) {
            answered.insert(batch.events.begin(), batch.events.end());
        }
    }
}

// After a quit, an event answered in the run is still in the file only when its batch was on its
// way at the end: the run's last batch, stored ahead of the waiting events.
void TrackingLedger::CheckFileAfterCleanEnd(const TrackingRun& run, const std::set<EventKey>& settledNow,
                                            std::vector<std::string>& problems) const {
    const std::vector<EventKey> last =
        run.batches.empty() ? std::vector<EventKey>{} : run.batches.back().events;
    const std::set<EventKey> lastSet = SetOf(last);
    bool lastStored = false;
    for (const EventKey& event : run.fileAfter) {
        if (lastSet.contains(event)) {
            lastStored = true;
        } else if (settledNow.contains(event)) {
            problems.push_back("answered, yet still in tracking.bin after the run quit: " + event.Describe());
        }
    }
    const bool leads =
        run.fileAfter.size() >= last.size() && std::equal(last.begin(), last.end(), run.fileAfter.begin());
    if (lastStored && run.batches.back().Settled() && !leads) {
        problems.push_back("the batch on its way at the quit is not stored ahead of the waiting events");
    }
}

// What the run's last store wrote is the file after it (the file before, when it stored nothing).
void TrackingLedger::CheckFileIsLastStore(const TrackingRun& run, std::vector<std::string>& problems) const {
    const std::vector<EventKey>& expected = run.lastStore ? *run.lastStore : file_;
    if (run.fileAfter != expected) {
        problems.push_back("tracking.bin holds " + std::to_string(run.fileAfter.size()) +
                           " events after the run, not the " + std::to_string(expected.size()) +
                           (run.lastStore ? " its last store wrote" : " it held before"));
    }
}

// Every event queued so far is delivered, dropped by its answer, or in the file, unless a kill
// lost it; the file holds only events that were queued, each once.
void TrackingLedger::CheckEveryEventIsAccountedFor(const TrackingRun& run,
                                                   std::vector<std::string>& problems) const {
    const std::set<EventKey> file = SetOf(run.fileAfter);
    if (file.size() != run.fileAfter.size()) {
        problems.push_back("tracking.bin holds an event twice");
    }
    for (const EventKey& event : run.fileAfter) {
        if (!queued_.contains(event)) {
            problems.push_back("tracking.bin holds an event no run queued: " + event.Describe());
        }
    }
    for (const auto& [event, queuedIn] : queued_) {
        if (!settled_.contains(event) && !file.contains(event) && !mayBeLost_.contains(event)) {
            problems.push_back("lost: queued in run " + std::to_string(queuedIn) +
                               ", neither answered nor in tracking.bin: " + event.Describe());
        }
    }
}

}  // namespace App::Testing
