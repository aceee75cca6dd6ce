#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

// A set of physics layers as 32 bits, one per layer (SceneObject::kLayerCount): a layer is in the
// mask when its bit is set. Fields of scene data that hold a mask are plain std::uint32_t values.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The mask holding only `layer` (empty for a number outside 0..31).
    static constexpr std::uint32_t FromLayer(int layer) {
        return IsLayer(layer) ? (1u << static_cast<unsigned>(layer)) : kNothing;
    }
    static constexpr std::uint32_t FromLayers(std::initializer_list<int> layers) {
        std::uint32_t mask = kNothing;
        for (const int layer : layers) {
            mask |= FromLayer(layer);
        }
        return mask;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return IsLayer(layer) && (mask & FromLayer(layer)) != 0u;
    }
};

}  // namespace Engine
