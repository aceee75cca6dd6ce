#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioFacts.h"

namespace Engine {

// The Ogg Vorbis container: the facts of a stream read from its pages and header packets, without
// decoding it (the platform's audio device decodes what it plays). Pages are checked (capture
// pattern, version, checksum); the identification header gives the channels and the sample rate,
// the comment header must hold what it declares, the setup header must be there, and the last
// page that reads gives the length. Pages of other streams in the file are skipped.
class OggVorbisFile {
public:
    // std::nullopt and the reason in `error` when the headers do not read or the stream's length
    // cannot be found (a file cut before its last page).
    static std::optional<AudioFacts> ReadFacts(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);
};

}  // namespace Engine
