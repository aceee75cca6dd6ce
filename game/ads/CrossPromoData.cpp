/*
 * Works out the grid of a sprite sheet. UpdateImageInfo passes the response's resolution text to
 * ParseCellSize, takes the result only when it is positive, and divides the texture's size by the
 * cell size: 512 by 300 pixels in cells of 128 give 4 by 2.34375.
 */
#include "game/ads/CrossPromoData.h"

#include <charconv>

#include "engine/render/Texture.h"

namespace Kavora {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void CrossPromoData::UpdateImageInfo() {
    if (texture == nullptr || !response) {
        return;
    }
    textureSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (!response->resolution.empty()) {
        if (const auto parsed = ParseCellSize(response->resolution); parsed && *parsed > 0) {
            cellSize = *parsed;
        }
    }
    const auto cell = static_cast<float>(cellSize);
    gridSize = {textureSize.x / cell, textureSize.y / cell};
}

std::optional<std::int32_t> CrossPromoData::ParseCellSize(std::string_view resolution) {
    std::string_view first = Trimmed(resolution.substr(0, resolution.find('x')));
    if (first.starts_with('+')) {
        first.remove_prefix(1);
        // from_chars reads a minus but no plus, so the plus is cut by hand; "+-5" would then pass
        // as -5.
        if (first.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), value);
    // The end check refuses leftovers such as "12a".
    if (first.empty() || error != std::errc() || end != first.data() + first.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Kavora
