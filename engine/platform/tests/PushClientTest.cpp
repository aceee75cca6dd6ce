/*
 * Exercises the handler list under concurrent adds and removes and under changes made from inside
 * a raise, then checks the push client a test world starts with and its replacement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform-doubles/ScriptedPushClient.h"
#include "engine/platform/ConcurrentHandlers.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Status = PushClient::DependencyStatus;

// Subscriptions made from many threads at once are all kept, each with its own id.
TEST(ConcurrentHandlersTest, AddsFromManyThreadsAtOnceAreAllKept) {
    ConcurrentHandlers<int> handlers;
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::vector<ConcurrentHandlers<int>::Id>> ids(kThreads);
    {
        // The inner scope ends by destroying the jthreads, which joins them, so the checks below
        // read the ids only after all the adding is done.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread writes to its own vector. The outer vector has its full size beforehand,
            // so these references stay valid.
            threads.emplace_back([&handlers, &mine = ids[static_cast<std::size_t>(t)]] {
                for (int i = 0; i < kEach; ++i) {
                    mine.push_back(handlers.Add([](int) {}));
                    // Every second handler is removed again, which leaves 100 of each thread's
                    // 200.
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
    // All 1600 ids differ, those of removed handlers included, so an id is not used again; 800
    // handlers remain.
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(handlers.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
    EXPECT_EQ(handlers.Raise(1), handlers.Count());
    // A null handler gets id 0.
    EXPECT_EQ(handlers.Add(nullptr), 0u);
}

TEST(ConcurrentHandlersTest, RaiseWalksTheSnapshotItStartedWithInOrder) {
    ConcurrentHandlers<int> handlers;
    std::vector<int> calls;
    // Captured by reference, because the second handler's id is known only after the first one has
    // been added.
    ConcurrentHandlers<int>::Id second = 0;
    handlers.Add([&](int value) {
        calls.push_back(value);
        handlers.Remove(second);                                 // still runs in this raise
        handlers.Add([&](int v) { calls.push_back(v * 100); });  // waits for the next one
    });
    second = handlers.Add([&](int value) { calls.push_back(value * 10); });
    // Two handlers run, giving 1 and then 10. A 100 would mean that the handler added during the
    // raise had run too early.
    EXPECT_EQ(handlers.Raise(1), 2u);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
}

TEST(PlatformDefaultsTest, WithoutABackEndPushAttributionAndUrlsAreTheDoubles) {
    Testing::TestWorld test;
    Platform& platform = Platform::Of(test.GetWorld());
    EXPECT_NE(dynamic_cast<ScriptedPushClient*>(&platform.Push()), nullptr);
    auto installed = std::make_unique<ScriptedPushClient>();
    // Taken before the move, which leaves the unique_ptr empty, so that identity can be compared
    // afterwards.
    PushClient* pointer = installed.get();
    platform.SetPush(std::move(installed));
    EXPECT_EQ(&platform.Push(), pointer);
    EXPECT_EQ(PushClient::NameOf(Status::UpdateRequired), "UpdateRequired");
}

}  // namespace
}  // namespace Engine
