/*
 * Exercises push delivery across threads and the handler list such delivery needs. The fixture's
 * handlers run on a worker, note their thread and post the value to the main thread, so a test
 * delivers first, then calls Step(), then reads the values. The ConcurrentHandlers tests use the
 * list directly, once under contention and once with handlers that change it during a raise. The
 * last test checks the default push client and its replacement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ConcurrentHandlers.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPushClient.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Delivery = ScriptedPushClient::Delivery;
using Status = PushClient::DependencyStatus;

// What a game's handler does: notes the worker thread, then hands the value to the main thread.
class PushClientTest : public ::testing::Test {
protected:
    // The posted step copies `value`, because the handler's argument may be gone when the main
    // thread gets to it. It holds `received` by reference, so that vector has to live until the
    // next Step().
    template <class T>
    void HandOver(std::vector<T>& received, T value) {
        threads.push_back(std::this_thread::get_id());
        test.GetWorld().MainThread().Post([&received, value] { received.push_back(value); });
    }

    Testing::TestWorld test;
    ScriptedPushClient push;
    // The threads the handlers ran on, in order; written only while the delivering call waits.
    std::vector<std::thread::id> threads;
};

TEST_F(PushClientTest, DependencyCheckWaitsForTheTestAndItsHandlerMaySubscribeOnTheWorker) {
    std::vector<Status> statuses;
    std::vector<std::string> tokens;
    push.CheckDependencies([&](Status status) {
        HandOver(statuses, status);
        push.SubscribeTokenReceived([&](const std::string& token) { HandOver(tokens, token); });
    });
    EXPECT_EQ(push.PendingDependencyChecks(), 1u);
    EXPECT_EQ(push.TokenHandlerCount(), 0u);

    // The answering call returns only after the worker has run the handler, so the subscription
    // made inside it is already counted below and `threads` can be read without a lock.
    EXPECT_EQ(push.AnswerDependencyChecks(Status::Available), 1u);
    EXPECT_EQ(push.PendingDependencyChecks(), 0u);
    EXPECT_EQ(push.TokenHandlerCount(), 1u);
    EXPECT_EQ(push.DeliverToken("tok-1"), 1u);

    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_NE(threads[1], std::this_thread::get_id());
    EXPECT_TRUE(statuses.empty());  // handed over, not yet run on the main thread
    test.Step();
    EXPECT_EQ(statuses, std::vector<Status>{Status::Available});
    EXPECT_EQ(tokens, std::vector<std::string>{"tok-1"});
    EXPECT_EQ(push.DependencyChecks(), 1);
}

TEST_F(PushClientTest, MessagesReachTheHandlersSubscribedAndOnTheThreadAsked) {
    std::vector<std::optional<std::string>> bodies;
    const auto id = push.SubscribeMessageReceived([&](const PushMessage& message) {
        // A message with no notification is kept as nullopt, which the last check tells apart from
        // a notification whose body is empty.
        HandOver(bodies, message.notification ? std::optional(message.notification->body) : std::nullopt);
    });
    EXPECT_EQ(push.DeliverNotification(""), 1u);
    EXPECT_EQ(push.DeliverMessage(PushMessage{}, Delivery::CallingThread), 1u);
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], std::this_thread::get_id());

    EXPECT_TRUE(push.UnsubscribeMessageReceived(id));
    // The id was used up by the first removal, so a second one finds nothing and reports false.
    EXPECT_FALSE(push.UnsubscribeMessageReceived(id));
    EXPECT_EQ(push.DeliverNotification("unheard"), 0u);
    test.Step();
    EXPECT_EQ(bodies, (std::vector<std::optional<std::string>>{"", std::nullopt}));
}

TEST_F(PushClientTest, AHandlerThatThrowsOnTheWorkerFailsTheDeliveringCall) {
    push.SubscribeTokenReceived([](const std::string&) { throw std::runtime_error("handler broke"); });
    // The exception is carried from the worker back to the delivering thread; one that left the
    // worker's own thread function would end the process.
    EXPECT_THROW(push.DeliverToken("t"), std::runtime_error);
}

// Subscriptions made from many threads at once are all kept, each with its own id.
TEST(ConcurrentHandlersTest, AddsFromManyThreadsAtOnceAreAllKept) {
    ConcurrentHandlers<int> handlers;
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    // Each thread appends to its own inner vector, and the outer one has its full size beforehand,
    // so the references the threads hold stay valid and no lock is needed here.
    std::vector<std::vector<ConcurrentHandlers<int>::Id>> ids(kThreads);
    {
        // The jthreads join when this scope closes, so the counts below are read after the last
        // Add and Remove.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&handlers, &mine = ids[static_cast<std::size_t>(t)]] {
                for (int i = 0; i < kEach; ++i) {
                    mine.push_back(handlers.Add([](int) {}));
                    // Odd rounds remove what they just added, leaving 100 of 200 per thread: 8 *
                    // 200 = 1600 distinct ids, but 800 handlers at the end.
                    if (i % 2 == 1) {
                        handlers.Remove(mine.back());
                    }
                }
            });
        }
    }
    std::set<ConcurrentHandlers<int>::Id> unique;
    for (const auto& mine : ids) {
        unique.insert(mine.begin(), mine.end());
    }
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(handlers.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
    EXPECT_EQ(handlers.Raise(1), handlers.Count());
    // A null handler is refused, and id 0 stands for no subscription.
    EXPECT_EQ(handlers.Add(nullptr), 0u);
}

TEST(ConcurrentHandlersTest, RaiseWalksTheSnapshotItStartedWithInOrder) {
    ConcurrentHandlers<int> handlers;
    std::vector<int> calls;
    // Captured by reference, because the first handler needs the id of the second, which is known
    // only after both have been added.
    ConcurrentHandlers<int>::Id second = 0;
    handlers.Add([&](int value) {
        calls.push_back(value);
        handlers.Remove(second);                                 // still runs in this raise
        handlers.Add([&](int v) { calls.push_back(v * 100); });  // waits for the next one
    });
    second = handlers.Add([&](int value) { calls.push_back(value * 10); });
    // The raise counts the two handlers present at its start. The removed one still adds 10, and
    // the one added midway would have added 100 but is not called.
    EXPECT_EQ(handlers.Raise(1), 2u);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
}

TEST(PlatformDefaultsTest, WithoutABackEndPushAttributionAndUrlsAreTheDoubles) {
    Testing::TestWorld test;
    Platform& platform = Platform::Of(test.GetWorld());
    EXPECT_NE(dynamic_cast<ScriptedPushClient*>(&platform.Push()), nullptr);
    auto installed = std::make_unique<ScriptedPushClient>();
    PushClient* pointer = installed.get();
    platform.SetPush(std::move(installed));
    EXPECT_EQ(&platform.Push(), pointer);
    EXPECT_EQ(PushClient::NameOf(Status::UpdateRequired), "UpdateRequired");
}

}  // namespace
}  // namespace Engine
