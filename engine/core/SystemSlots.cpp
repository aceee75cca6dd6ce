/*
 * Hands out slot numbers from 0 upwards, atomically across threads.
 */
#include "engine/core/SystemSlots.h"

#include <atomic>

namespace Engine {

std::size_t SystemSlots::Next() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

}  // namespace Engine
