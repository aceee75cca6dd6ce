/*
 * Checks how the scripted push client hands dependency answers, tokens and messages to handlers,
 * by default on a worker thread. Each delivering call returns once its handlers have run, giving
 * the number reached. Handlers pass their values to the main-thread queue, so the results are
 * visible only after the world's next Step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform-doubles/ScriptedPushClient.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Delivery = ScriptedPushClient::Delivery;
using Status = PushClient::DependencyStatus;

// What a game's handler does: notes the worker thread, then hands the value to the main thread.
class PushClientTest : public ::testing::Test {
protected:
    template <class T>
    void HandOver(std::vector<T>& received, T value) {
        threads.push_back(std::this_thread::get_id());
        // The value is copied because the task runs after the handler has returned. The vector is
        // held by reference, so it must still exist when the queue is drained.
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

    EXPECT_EQ(push.AnswerDependencyChecks(Status::Available), 1u);
    EXPECT_EQ(push.PendingDependencyChecks(), 0u);
    // The subscription made inside the handler is in place once the answering call returns, so the
    // token below finds its receiver.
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
        HandOver(bodies, message.notification ? std::optional(message.notification->body) : std::nullopt);
    });
    // An empty body is still a notification: it is stored as "", while the message without a
    // notification below is stored as nullopt.
    EXPECT_EQ(push.DeliverNotification(""), 1u);
    EXPECT_EQ(push.DeliverMessage(PushMessage{}, Delivery::CallingThread), 1u);
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], std::this_thread::get_id());

    EXPECT_TRUE(push.UnsubscribeMessageReceived(id));
    // The id was used up by the first removal, so a second one reports false.
    EXPECT_FALSE(push.UnsubscribeMessageReceived(id));
    EXPECT_EQ(push.DeliverNotification("unheard"), 0u);
    test.Step();
    EXPECT_EQ(bodies, (std::vector<std::optional<std::string>>{"", std::nullopt}));
}

TEST_F(PushClientTest, AHandlerThatThrowsOnTheWorkerFailsTheDeliveringCall) {
    push.SubscribeTokenReceived([](const std::string&) { throw std::runtime_error("handler broke"); });
    // The exception has to be carried over to the calling thread; one that escaped a std::thread's
    // function would end the process.
    EXPECT_THROW(push.DeliverToken("t"), std::runtime_error);
}

}  // namespace
}  // namespace Engine
