/*
 * Replaces the global operator new and delete with forms that use malloc and free and keep two
 * running totals for the process. The new forms end in Counted and the delete forms in Release,
 * which share the two atomics that the Bench functions read. Nothing resets the totals, so a
 * caller measures a stretch of code by the difference between two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough for both totals, as no other data is published through them.
std::atomic<long> allocations{0};
std::atomic<long> liveBytes{0};

void* Counted(std::size_t size) noexcept {
    // Counted before malloc runs, so a failed request counts too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which CountedOrThrow would take for exhausted memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        // Adds the block's usable size, not the requested one, because Release can ask the heap
        // for that same number again: a 20-byte request given 24 usable bytes adds 24 and later
        // subtracts 24.
        liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}

void Release(void* p) noexcept {
    if (p != nullptr) {
        // Must come before free, after which the block's size can't be queried.
        liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    std::free(p);
}

void* CountedOrThrow(std::size_t size) {
    if (void* p = Counted(size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

long Bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

long Bench::LiveBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

// All forms are replaced together so that every pair meets the same heap. GCC sees free() of
// memory from operator new here, which is what these replacements are for.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
// The size passed in is ignored, since Release measures the block itself.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
