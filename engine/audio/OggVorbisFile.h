#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioFacts.h"

namespace Engine {

// The Ogg Vorbis container, read with stb_vorbis: the stream's headers and the length that its
// last page declares.
class OggVorbisFile {
public:
    // std::nullopt and the reason in `error` when the headers do not parse (a comment header that
    // declares more than it holds is refused before the decoder sees it) or the stream's length
    // cannot be found (a file cut before its last page).
    static std::optional<AudioFacts> ReadFacts(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);
};

}  // namespace Engine
