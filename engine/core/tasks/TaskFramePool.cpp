#include "engine/core/tasks/TaskFramePool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t kBlockStep = 64;    // a cache line: no two frames share one
constexpr std::size_t kSizeClasses = 16;  // blocks of 64 .. 1,024 bytes
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, kSizeClasses> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* carve = nullptr;
    std::size_t carveLeft = 0;
    std::size_t liveBlocks = 0;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();
};

// A frame freed after its thread's pool is gone (a task owned by an object destroyed at exit)
// leaves its block where it is; the chunks are kept then.
thread_local bool poolGone = false;
thread_local Pool pool;

Pool::~Pool() {
    poolGone = true;
    if (liveBlocks != 0) {
        for (auto& chunk : chunks) {
            chunk.release();  // NOLINT: frames still in them are freed into nothing at exit
        }
    }
}

std::size_t SizeClass(std::size_t size) {
    return (size + kBlockStep - 1) / kBlockStep - 1;
}

void* Carve(std::size_t bytes) {
    if (pool.carveLeft < bytes) {
        pool.chunks.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        pool.carve = pool.chunks.back().get();
        pool.carveLeft = kChunkBytes;
    }
    void* block = pool.carve;
    pool.carve += bytes;
    pool.carveLeft -= bytes;
    return block;
}

}  // namespace

void* TaskFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kSizeClasses || poolGone) {
        return ::operator new(size);
    }
    ++pool.liveBlocks;
    if (FreeBlock* block = pool.free[sizeClass]; block != nullptr) {
        pool.free[sizeClass] = block->next;
        return block;
    }
    return Carve((sizeClass + 1) * kBlockStep);
}

void TaskFramePool::Free(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kSizeClasses) {
        ::operator delete(block);  // unsized: clang offers the sized form only with -fsized-deallocation
        return;
    }
    if (poolGone) {
        return;
    }
    --pool.liveBlocks;
    auto* freed = ::new (block) FreeBlock{pool.free[sizeClass]};
    pool.free[sizeClass] = freed;
}

}  // namespace Engine
