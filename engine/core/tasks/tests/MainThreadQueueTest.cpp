/*
 * Exercises the queue that carries work from other threads to the main thread. Callables go in
 * through Post and run inside Drain on the draining thread, and Drain returns how many it ran. The
 * tests pin three rules: order is kept per posting thread, work posted during a drain waits for
 * the next one, and a throwing item does not stop those behind it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/tasks/MainThreadQueue.h"
#include "engine/testing/CapturedLog.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MainThreadQueueTest, ItemsFromManyThreadsAllRunOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kItemsPerThread = 500;
    MainThreadQueue queue;
    // Only the main thread touches these: the posted work runs there.
    std::vector<std::vector<int>> received(kThreads);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMainThread = true;

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // The thread index is captured by value, since the loop changes it while the posters run.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kItemsPerThread; ++i) {
                queue.Post([&, t, i] {
                    received[static_cast<std::size_t>(t)].push_back(i);
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Drain while the posters are still busy, as the frame loop would.
    std::size_t ran = 0;
    while (ran < kThreads * kItemsPerThread) {
        ran += queue.Drain();
        std::this_thread::yield();
    }
    // All 2000 items have run by now, but a poster may still be returning from its last Post;
    // destroying a joinable std::thread would terminate the process.
    for (std::thread& poster : posters) {
        poster.join();
    }

    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_TRUE(allOnMainThread);
    for (const std::vector<int>& fromOneThread : received) {
        ASSERT_EQ(fromOneThread.size(), static_cast<std::size_t>(kItemsPerThread));
        for (int i = 0; i < kItemsPerThread; ++i) {
            EXPECT_EQ(fromOneThread[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingRunsAtTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted from inside a running item, so the first Drain returns 2 and the second 1.
        // Otherwise work that reposts itself could keep one Drain going forever.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    queue.Post({});  // ignored

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST(MainThreadQueueTest, AThrowingItemIsLoggedAndTheRestStillRun) {
    Testing::CapturedLog log;
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(1); });
    queue.Post([] { throw std::runtime_error("boom"); });
    // Not derived from std::exception, so there is no what() text to log.
    queue.Post([] { throw 42; });
    queue.Post([&] { order.push_back(4); });

    // Items that throw count as run too: 4 here, though only two reach the journal.
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_THAT(order, ElementsAre(1, 4));
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0].message, HasSubstr("boom"));
    EXPECT_THAT(errors[1].message, HasSubstr("unknown exception"));
}

}  // namespace
}  // namespace Engine
