#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "engine/core/tasks/TaskFramePool.h"

namespace Engine {
namespace {

// A block freed is the next one handed out for its size; blocks in use never overlap, whatever
// their size, and sizes beyond the pool's blocks still work.
TEST(TaskFramePool, ReusesFreedBlocksAndKeepsLiveOnesApart) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{1024},
                                   std::size_t{1025}, std::size_t{5000}}) {
        void* first = TaskFramePool::Allocate(size);
        void* second = TaskFramePool::Allocate(size);
        std::memset(first, 0xA5, size);
        std::memset(second, 0x5A, size);
        EXPECT_EQ(static_cast<unsigned char*>(first)[size - 1], 0xA5) << size;
        EXPECT_NE(first, second) << size;
        TaskFramePool::Free(first, size);
        void* again = TaskFramePool::Allocate(size);
        if (size <= 1024) {
            EXPECT_EQ(again, first) << size;
        }
        TaskFramePool::Free(again, size);
        TaskFramePool::Free(second, size);
    }
}

}  // namespace
}  // namespace Engine
