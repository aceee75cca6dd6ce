#pragma once

#include <cstddef>

namespace Engine {

// Where the coroutine frames and records of tasks live: blocks of a few sizes carved from large
// chunks and kept on free lists. The frames a frame resumes then lie close together instead of
// scattered over the heap between the objects made at the same time, and a task started and ended
// every frame reuses the block the last one left. Tasks live on the main thread; each thread has
// its own pool. Sizes beyond the largest block go to the ordinary heap.
class TaskFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace Engine
