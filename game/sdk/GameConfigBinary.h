#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/sdk/GameConfig.h"
#include "game/sdk/nrbf/BinaryRecord.h"
#include "game/sdk/nrbf/NrbfGraph.h"

namespace Kavora::Nrbf {

// "save.bin" and the built-in "Config/data.bin": a Kavora.GameConfig whose adsFrequencyDef is an
// AdsFrequencyDef of the game's library and whose levelsData is the runtime's list of strings.
template <>
struct BinaryRecord<GameConfig> {
    static constexpr std::string_view kRootClass = "Kavora.GameConfig";
    static constexpr std::string_view kAdsClass = "AdsFrequencyDef";
    static constexpr std::string_view kLevelListClass =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    static Graph ToGraph(const GameConfig& config);
    static std::optional<GameConfig> FromGraph(const Graph& graph, std::size_t streamSize);

    static std::vector<std::uint8_t> Encode(const GameConfig& config);
    static std::optional<GameConfig> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Kavora::Nrbf
