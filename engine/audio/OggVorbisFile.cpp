#include "engine/audio/OggVorbisFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

// The packaged header also holds the decoder's implementation; the library is linked instead.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kCommentStart = 7;  // the packet type and "vorbis"

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// The stream's second packet (the comment header), joined from the segments of the pages that
// hold it, as far as the bytes go; none when the pages end before it begins.
std::optional<std::vector<std::uint8_t>> SecondPacket(std::span<const std::uint8_t> bytes) {
    std::optional<std::vector<std::uint8_t>> packet;
    int ended = 0;
    std::size_t page = 0;
    while (page + kPageHeader <= bytes.size() && std::memcmp(bytes.data() + page, "OggS", 4) == 0) {
        const std::size_t segments = bytes[page + kPageHeader - 1];
        std::size_t data = page + kPageHeader + segments;
        for (std::size_t segment = 0; segment < segments && data <= bytes.size(); ++segment) {
            const std::size_t length = bytes[page + kPageHeader + segment];
            if (ended == 1) {
                const std::size_t present = std::min(length, bytes.size() - data);
                if (!packet) {
                    packet.emplace();
                }
                packet->insert(packet->end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                               bytes.begin() + static_cast<std::ptrdiff_t>(data + present));
            }
            data += length;
            if (length < 255 && ++ended == 2) {
                return packet;
            }
        }
        page = data;
    }
    return packet;
}

// Whether the comment header holds the vendor text and every comment it declares. The decoder
// sizes its list of comments from the declared count in 32 bits, which a count the packet cannot
// hold can overflow, so that it writes past the list: such a header never reaches it.
bool CommentsFit(const std::vector<std::uint8_t>& packet) {
    std::size_t at = kCommentStart;
    const auto length = [&packet, &at](std::uint32_t& value) {
        if (at > packet.size() || packet.size() - at < 4) {
            return false;
        }
        value = static_cast<std::uint32_t>(packet[at]) | (static_cast<std::uint32_t>(packet[at + 1]) << 8) |
                (static_cast<std::uint32_t>(packet[at + 2]) << 16) |
                (static_cast<std::uint32_t>(packet[at + 3]) << 24);
        at += 4;
        return true;
    };
    std::uint32_t vendor = 0;
    std::uint32_t count = 0;
    if (!length(vendor) || vendor > packet.size() - at) {
        return false;
    }
    at += vendor;
    if (!length(count) || count > (packet.size() - at) / 4) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t comment = 0;
        if (!length(comment) || comment > packet.size() - at) {
            return false;
        }
        at += comment;
    }
    return true;
}

}  // namespace

std::optional<AudioFacts> OggVorbisFile::ReadFacts(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<AudioFacts> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("Ogg file of " + std::to_string(bytes.size()) + " bytes cannot be read");
    }
    if (const auto comments = SecondPacket(bytes); comments && !CommentsFit(*comments)) {
        return fail("Ogg Vorbis comment header declares more than it holds");
    }
    int code = 0;
    const std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!vorbis) {
        return fail("not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > AudioFacts::kMaximumChannels) {
        return fail("Ogg Vorbis stream has " + std::to_string(info.channels) + " channels");
    }
    if (info.sample_rate < static_cast<unsigned>(AudioFacts::kMinimumSampleRate) ||
        info.sample_rate > static_cast<unsigned>(AudioFacts::kMaximumSampleRate)) {
        return fail("Ogg Vorbis stream declares a sample rate of " + std::to_string(info.sample_rate) +
                    " Hz");
    }
    // 0 means the last page was not found; a stream that long never ends (saturated) is refused too.
    const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0 || frames >= 0xFFFFFFFEU) {
        return fail("Ogg Vorbis stream has no final page giving its length (truncated)");
    }
    AudioFacts facts;
    facts.sampleRate = static_cast<int>(info.sample_rate);
    facts.channels = info.channels;
    facts.frames = frames;
    return facts;
}

}  // namespace Engine
