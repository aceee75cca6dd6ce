#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/sdk/nrbf/BinaryRecord.h"
#include "game/sdk/nrbf/NrbfGraph.h"
#include "game/sdk/tracking/TrackingEvent.h"

namespace Kavora::Nrbf {

// "tracking.bin": the runtime's list of Kavora.SDK.TrackingEvent (of the game's library), the
// unsent events oldest first. Null elements of the list are skipped when reading.
template <>
struct BinaryRecord<std::vector<SDK::TrackingEvent>> {
    static constexpr std::string_view kEventClass = "Kavora.SDK.TrackingEvent";
    // The root class to expect, compared without assembly names.
    static constexpr std::string_view kRootClass =
        "System.Collections.Generic.List`1[[Kavora.SDK.TrackingEvent]]";

    // The list's class name as written, with the game library's full name.
    static std::string ListClassName();

    // The list as a record graph; Encode writes the same bytes as the writer makes of it, straight
    // into one buffer.
    static Graph ToGraph(const std::vector<SDK::TrackingEvent>& events);
    static std::optional<std::vector<SDK::TrackingEvent>> FromGraph(const Graph& graph,
                                                                    std::size_t streamSize);

    static std::vector<std::uint8_t> Encode(const std::vector<SDK::TrackingEvent>& events);
    static std::optional<std::vector<SDK::TrackingEvent>> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Kavora::Nrbf
