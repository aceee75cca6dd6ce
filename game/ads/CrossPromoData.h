#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/math/Vector2.h"
#include "engine/render/RenderFwd.h"
#include "game/ads/CrossPromoResponse.h"

namespace Kavora {

// One promotion in use: its description, its decoded sprite sheet and the sheet's geometry.
// A sheet is a grid of square cells of cellSize pixels; gridSize may be fractional when the
// picture is not a whole number of cells.
struct CrossPromoData {
    static constexpr std::int32_t kDefaultCellSize = 256;

    std::optional<CrossPromoResponse> response;
    std::shared_ptr<Engine::Texture> texture;
    std::int32_t cellSize = kDefaultCellSize;
    Engine::Vector2 textureSize;  // width, height in pixels
    Engine::Vector2 gridSize;     // columns, rows

    // Lets the texture go (a tile showing it keeps its own reference).
    void Dispose() { texture.reset(); }

    // Takes the texture's size and the response's cell size into the geometry; nothing without a
    // texture or a response. A resolution whose first number is not a positive int32 keeps the
    // cell size, so the grid is always defined.
    void UpdateImageInfo();

    // The number before the first "x" of a resolution such as "128x128", when it is an int32
    // (surrounding blanks and a sign allowed, as the backend's own parser takes them).
    static std::optional<std::int32_t> ParseCellSize(std::string_view resolution);
};

}  // namespace Kavora
