// The soak's tracking ledger on made-up runs: what it must refuse, and the repeats and losses it
// must let through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/puzzle-parade/tests/soak/TrackingLedger.h"

namespace App::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

EventKey Event(int n) {
    return {"session", 1000 + n, "event", "e" + std::to_string(n)};
}

ReceivedBatch Batch(ReceivedBatch::Answer answer, std::vector<EventKey> events) {
    return {answer, std::move(events)};
}

constexpr auto kDelivered = ReceivedBatch::Answer::Delivered;
constexpr auto kFailed = ReceivedBatch::Answer::Failed;

// A run that queued the events, stored them all, and ended with them in the file.
TrackingRun Stored(std::vector<EventKey> queued, std::vector<EventKey> file) {
    TrackingRun run;
    run.queued = std::move(queued);
    run.queuedBeforeLastStore = run.queued.size();
    run.lastStore = file;
    run.fileAfter = std::move(file);
    return run;
}

TEST(TrackingLedgerTest, AnEventNeitherAnsweredNorStoredIsLostUnlessAKillCameAfterTheLastStore) {
    TrackingRun quit = Stored({Event(1), Event(2)}, {});
    quit.batches = {Batch(kDelivered, {Event(1)}), Batch(kFailed, {Event(2)})};
    EXPECT_THAT(TrackingLedger().Add(quit), ElementsAre(HasSubstr("lost: queued in run 1")));

    TrackingRun killed = quit;
    killed.killed = true;
    killed.queuedBeforeLastStore = 1;
    EXPECT_THAT(TrackingLedger().Add(killed), IsEmpty());
}

TEST(TrackingLedgerTest, AnAnsweredEventMaySeeAnotherRunOnlyFromTheBatchOnItsWayAtTheEnd) {
    // Answered, but the quit came first: stored ahead of the waiting event, sent again.
    TrackingLedger ledger;
    TrackingRun first = Stored({Event(1), Event(2), Event(3)}, {Event(2), Event(3)});
    first.batches = {Batch(kDelivered, {Event(1)}), Batch(kDelivered, {Event(2)})};
    EXPECT_THAT(ledger.Add(first), IsEmpty());
    TrackingRun second = Stored({}, {});
    second.batches = {Batch(kDelivered, {Event(2), Event(3)})};
    EXPECT_THAT(ledger.Add(second), IsEmpty());
    // Not the batch on its way, or not ahead of the waiting events: refused.
    TrackingRun stale = first;
    stale.fileAfter = {Event(1), Event(3)};
    stale.lastStore = stale.fileAfter;
    EXPECT_THAT(TrackingLedger().Add(stale), ElementsAre(HasSubstr("answered, yet still in tracking.bin")));
    TrackingRun behind = first;
    behind.fileAfter = {Event(3), Event(2)};
    behind.lastStore = behind.fileAfter;
    EXPECT_THAT(TrackingLedger().Add(behind), ElementsAre(HasSubstr("not stored ahead")));
    // Sent again though the file did not hold it.
    TrackingLedger again;
    TrackingRun delivered = Stored({Event(1)}, {});
    delivered.batches = {Batch(kDelivered, {Event(1)})};
    EXPECT_THAT(again.Add(delivered), IsEmpty());
    TrackingRun resent = Stored({}, {});
    resent.batches = delivered.batches;
    EXPECT_THAT(again.Add(resent), ElementsAre(HasSubstr("sent again after an earlier run's answer")));
}

TEST(TrackingLedgerTest, TheFileAfterARunIsWhatItsLastStoreWrote) {
    TrackingRun run = Stored({Event(1)}, {Event(1)});
    run.lastStore = std::vector<EventKey>{};
    EXPECT_THAT(TrackingLedger().Add(run), ElementsAre(HasSubstr("not the 0 its last store wrote")));
    // Killed anywhere, it may have been killed after a store it did not journal.
    run.killed = run.killedAnywhere = true;
    EXPECT_THAT(TrackingLedger().Add(run), IsEmpty());
}

}  // namespace
}  // namespace App::Testing
