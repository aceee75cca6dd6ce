/*
 * Walks the chunks of a RIFF WAVE file to find its sample rate, channels and frame count, and
 * writes 16-bit PCM in the same little-endian layout. The format chunk has to come before the data
 * chunk, since the block size from the first divides the length of the second. Reading returns at
 * the first data chunk, so whatever follows it is not looked at. The Read helpers check no bounds
 * and depend on ReadFacts having compared each chunk's size with the bytes present.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <string_view>

namespace Engine {
namespace {

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
// Marks a header whose real encoding sits in its sub-format field. ReadFormat replaces it with
// that encoding, so CheckFormat has no case for it.
constexpr std::uint16_t kExtensible = 0xFFFE;
// Four bytes of tag, then four of size.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kExtensibleSize = 40;

// The caller makes sure that at + 1 is inside the span. Bytes 44 AC in hex give 0xAC44, which is
// 44100.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened to 32 unsigned bits before its shift, because a top byte of 0x80 or
    // more shifted by 24 as an int would reach the sign bit.
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Answers false instead of reading past the end, so ReadFacts can ask about offset 8 of a six-byte
// file.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// A chunk id for a message: printable ASCII as it is, anything else as '?'.
std::string ChunkName(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::string name;
    for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
        name += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '?';
    }
    return name;
}

// The format chunk's fields as the file declares them; they mean nothing until CheckFormat has
// accepted them.
struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

bool BitsFit(std::uint16_t encoding, int bits) {
    switch (encoding) {
        case kPcm:
            return bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case kFloat:
            return bits == 32 || bits == 64;
        case kALaw:
        case kMuLaw:
            return bits == 8;
        default:
            return false;
    }
}

// Checks what the format chunk declares; the empty string when it is usable.
std::string CheckFormat(const Format& format) {
    if (format.encoding != kPcm && format.encoding != kFloat && format.encoding != kALaw &&
        format.encoding != kMuLaw) {
        return "WAV encoding " + std::to_string(format.encoding) + " is not supported (PCM or float only)";
    }
    if (format.channels < 1 || format.channels > AudioFacts::kMaximumChannels) {
        return "WAV file declares " + std::to_string(format.channels) + " channels";
    }
    if (format.sampleRate < static_cast<std::uint32_t>(AudioFacts::kMinimumSampleRate) ||
        format.sampleRate > static_cast<std::uint32_t>(AudioFacts::kMaximumSampleRate)) {
        return "WAV file declares a sample rate of " + std::to_string(format.sampleRate) + " Hz";
    }
    if (!BitsFit(format.encoding, format.bitsPerSample)) {
        return "WAV file declares " + std::to_string(format.bitsPerSample) +
               " bits per sample for encoding " + std::to_string(format.encoding);
    }
    // This also guarantees a nonzero block, since there is at least one channel of at least 8 bits
    // by now, and ReadFacts divides by it. For 16-bit stereo the block must be 2 * 16 / 8 = 4.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return "WAV file declares a block of " + std::to_string(format.blockAlign) + " bytes for " +
               std::to_string(format.channels) + " channels of " + std::to_string(format.bitsPerSample) +
               " bits";
    }
    return {};
}

// Needs at least kFormatSize bytes present at body. The byte rate at body + 8 is skipped and takes
// no part in any check.
Format ReadFormat(std::span<const std::uint8_t> bytes, std::size_t body, std::size_t size) {
    Format format;
    format.encoding = Read16(bytes, body);
    format.channels = Read16(bytes, body + 2);
    format.sampleRate = Read32(bytes, body + 4);
    format.blockAlign = Read16(bytes, body + 12);
    format.bitsPerSample = Read16(bytes, body + 14);
    // An extensible tag on a chunk under 40 bytes is left in place, and CheckFormat then reports
    // it as unsupported.
    if (format.encoding == kExtensible && size >= kExtensibleSize) {
        // The sub-format GUID begins with the plain encoding tag.
        format.encoding = Read16(bytes, body + 24);
    }
    return format;
}

void Write16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Write32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Write16(out, value & 0xFFFF);
    Write16(out, value >> 16);
}

void WriteTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::optional<AudioFacts> WavFile::ReadFacts(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<AudioFacts> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        return fail("not a RIFF WAVE file");
    }
    std::optional<Format> format;
    // Skips the RIFF tag, the RIFF size and the WAVE tag. The RIFF size is not consulted: the
    // span's own length bounds the walk.
    std::size_t offset = 12;
    // An odd last chunk without its pad byte leaves offset one past the end. The test must
    // therefore be less-than, or the unsigned subtraction below would wrap.
    while (offset < bytes.size()) {
        if (bytes.size() - offset < kChunkHeader) {
            return fail("WAV file ends inside a chunk header at byte " + std::to_string(offset) +
                        " (truncated)");
        }
        const std::size_t body = offset + kChunkHeader;
        const std::size_t size = Read32(bytes, offset + 4);
        const std::size_t present = bytes.size() - body;
        if (size > present) {
            return fail("WAV chunk '" + ChunkName(bytes, offset) + "' declares " + std::to_string(size) +
                        " bytes but only " + std::to_string(present) + " remain (truncated)");
        }
        if (HasTag(bytes, offset, "fmt ")) {
            if (size < kFormatSize) {
                return fail("WAV format chunk of " + std::to_string(size) + " bytes is too short");
            }
            // A second format chunk ahead of the data replaces the first.
            format = ReadFormat(bytes, body, size);
            if (std::string problem = CheckFormat(*format); !problem.empty()) {
                return fail(std::move(problem));
            }
        } else if (HasTag(bytes, offset, "data")) {
            if (!format) {
                return fail("WAV data chunk comes before any format chunk");
            }
            AudioFacts facts;
            facts.sampleRate = static_cast<int>(format->sampleRate);
            facts.channels = format->channels;
            // A partial block at the end holds no whole frame and is not played.
            facts.frames = static_cast<std::int64_t>(size / static_cast<std::size_t>(format->blockAlign));
            return facts;
        }
        // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
        offset = body + size + (size & 1U);
    }
    // Reached when the chunks run out before any data chunk, which includes a file that stops
    // right after its 12-byte header.
    return fail(format ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

std::vector<std::uint8_t> WavFile::Encode(std::span<const std::int16_t> samples, int sampleRate,
                                          int channels) {
    // Two bytes per sample make this even, so the data chunk needs no pad byte.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto count = static_cast<std::uint32_t>(channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    WriteTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // samples.
    Write32(out, 36 + dataBytes);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    Write32(out, static_cast<std::uint32_t>(kFormatSize));
    Write16(out, kPcm);
    Write16(out, count);
    Write32(out, rate);
    // Byte rate, then block size, at two bytes per sample: 22050 Hz mono gives 44100 and 2.
    Write32(out, rate * count * 2);
    Write16(out, count * 2);
    Write16(out, 16);
    WriteTag(out, "data");
    Write32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern of a negative sample: -2 becomes 0xFFFE and is written as
        // FE FF.
        Write16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace Engine
