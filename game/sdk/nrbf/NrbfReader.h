#pragma once

#include <cstdint>
#include <span>

#include "game/sdk/nrbf/NrbfGraph.h"

namespace Kavora::Nrbf {

// Reads one MS-NRBF stream (the .NET Remoting Binary Format) into a record graph. The bytes
// come from files anyone can edit, so nothing in them is trusted: every length and count is
// checked against the bytes left before anything is allocated for it, null runs are not expanded,
// records nested in place are limited in depth, and anything truncated or malformed throws Error.
class Reader {
public:
    struct Limits {
        int maxDepth = 32;               // records nested in place (our graphs need 4)
        std::int32_t maxMembers = 4096;  // members of one class
        std::int32_t maxRank = 32;       // dimensions of one array
    };

    // Reads the stream at the start of `bytes`; bytes after its message-end record are ignored.
    static Graph Read(std::span<const std::uint8_t> bytes);
    static Graph Read(std::span<const std::uint8_t> bytes, const Limits& limits);
};

}  // namespace Kavora::Nrbf
