// The facts of an Ogg Vorbis stream read from its own framing and headers, without decoding it:
// the pages, the three header packets and the granule position of the last page.
//
// Sections:
//   pages     one page of the stream: its header, segments and checksum
//   headers   the identification, comment and setup packets
//   facts     the walk over the pages, the headers checked, the length

#include "engine/audio/OggVorbisFile.h"

#include <array>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

// ---- pages ----

constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr std::uint8_t kFirstPageFlag = 0x02;
// A page on which no packet ends has this granule position.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
// Lengths this long are what a saturated counter says: a stream that never ends.
constexpr std::uint64_t kLongestStream = 0xFFFFFFFEU;

std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::uint64_t Read64(const std::uint8_t* at) {
    return static_cast<std::uint64_t>(Read32(at)) | (static_cast<std::uint64_t>(Read32(at + 4)) << 32);
}

// The Ogg checksum: CRC-32 of polynomial 0x04C11DB7, most significant bit first, from 0.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
        table[i] = crc;
    }
    return table;
}();

struct Page {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::span<const std::uint8_t> lacing;  // the segments' lengths
    std::span<const std::uint8_t> body;
    std::size_t size = 0;  // header, lacing and body
};

enum class PageProblem { None, Cut, Damaged };

// The page at `offset`; Cut when the bytes end inside it, Damaged when it is not a page (no
// capture pattern, another version) or its checksum does not match.
PageProblem ReadPage(std::span<const std::uint8_t> bytes, std::size_t offset, Page& page) {
    const std::size_t left = bytes.size() - offset;
    const std::uint8_t* at = bytes.data() + offset;
    if (left < 4 || std::memcmp(at, "OggS", 4) != 0) {
        return left < 4 && std::memcmp(at, "OggS", left) == 0 ? PageProblem::Cut : PageProblem::Damaged;
    }
    if (left < kPageHeader) {
        return PageProblem::Cut;
    }
    if (at[4] != 0) {
        return PageProblem::Damaged;
    }
    const std::size_t segments = at[kPageHeader - 1];
    if (left < kPageHeader + segments) {
        return PageProblem::Cut;
    }
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        bodySize += at[kPageHeader + i];
    }
    page.size = kPageHeader + segments + bodySize;
    if (left < page.size) {
        return PageProblem::Cut;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size; ++i) {
        const std::uint8_t byte = i >= kChecksumAt && i < kChecksumAt + 4 ? 0 : at[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    if (crc != Read32(at + kChecksumAt)) {
        return PageProblem::Damaged;
    }
    page.flags = at[5];
    page.granule = Read64(at + 6);
    page.serial = Read32(at + 14);
    page.lacing = {at + kPageHeader, segments};
    page.body = {at + kPageHeader + segments, bodySize};
    return PageProblem::None;
}

// ---- headers ----

constexpr std::size_t kIdentificationSize = 30;
constexpr std::size_t kSignatureSize = 7;  // the packet type and "vorbis"

bool IsHeader(const std::vector<std::uint8_t>& packet, std::uint8_t type) {
    return packet.size() >= kSignatureSize && packet[0] == type &&
           std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// The block sizes are powers of two from 64 to 8192, the short one no longer than the long one,
// and the framing bit is set.
bool IdentificationFits(const std::vector<std::uint8_t>& packet) {
    if (!IsHeader(packet, 1) || packet.size() < kIdentificationSize || Read32(packet.data() + 7) != 0) {
        return false;
    }
    const int shortBlock = packet[28] & 0x0F;
    const int longBlock = packet[28] >> 4;
    return shortBlock >= 6 && shortBlock <= longBlock && longBlock <= 13 && (packet[29] & 1) != 0;
}

// The vendor text and every comment the header declares are there, then the framing bit.
bool CommentsFit(const std::vector<std::uint8_t>& packet) {
    if (!IsHeader(packet, 3)) {
        return false;
    }
    std::size_t at = kSignatureSize;
    const auto text = [&packet, &at] {
        if (packet.size() - at < 4 || Read32(packet.data() + at) > packet.size() - at - 4) {
            return false;
        }
        at += 4 + Read32(packet.data() + at);
        return true;
    };
    if (!text() || packet.size() - at < 4) {
        return false;
    }
    const std::uint32_t count = Read32(packet.data() + at);
    at += 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!text()) {
            return false;
        }
    }
    return at < packet.size() && (packet[at] & 1) != 0;
}

// The packets of one logical stream, joined from the segments of its pages.
class Packets {
public:
    void Add(const Page& page) {
        std::size_t at = 0;
        for (const std::uint8_t length : page.lacing) {
            if (done_.size() == kWanted) {
                return;
            }
            current_.insert(current_.end(), page.body.begin() + static_cast<std::ptrdiff_t>(at),
                            page.body.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            if (length < 255) {
                done_.push_back(std::move(current_));
                current_.clear();
            }
        }
    }

    bool HaveHeaders() const { return done_.size() == kWanted; }
    const std::vector<std::uint8_t>& operator[](std::size_t i) const { return done_[i]; }

private:
    static constexpr std::size_t kWanted = 3;
    std::vector<std::vector<std::uint8_t>> done_;
    std::vector<std::uint8_t> current_;
};

}  // namespace

// ---- facts ----

std::optional<AudioFacts> OggVorbisFile::ReadFacts(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<AudioFacts> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    const auto unreadable = [&fail](std::string_view why) {
        return fail("not a readable Ogg Vorbis stream (" + std::string(why) + ")");
    };
    Packets packets;
    std::optional<std::uint32_t> serial;
    std::uint64_t granule = 0;
    for (std::size_t offset = 0; offset < bytes.size();) {
        Page page;
        const PageProblem problem = ReadPage(bytes, offset, page);
        if (problem != PageProblem::None && !packets.HaveHeaders()) {
            return unreadable(problem == PageProblem::Cut ? "its headers are cut short"
                                                          : "a page of its headers is damaged");
        }
        if (problem != PageProblem::None) {
            // The stream is as long as the pages before say (a cut or damaged end is not played).
            break;
        }
        offset += page.size;
        if (!serial) {
            if ((page.flags & kFirstPageFlag) == 0) {
                return unreadable("its first page does not begin a stream");
            }
            serial = page.serial;
        }
        if (page.serial != *serial) {
            continue;  // a page of another stream of the file
        }
        packets.Add(page);
        if (page.granule != kNoGranule) {
            granule = page.granule;
        }
    }
    if (!packets.HaveHeaders()) {
        return unreadable("it ends before its three headers");
    }
    if (!IdentificationFits(packets[0])) {
        return unreadable("its identification header is damaged");
    }
    if (!CommentsFit(packets[1])) {
        return fail("Ogg Vorbis comment header declares more than it holds, or is damaged");
    }
    if (!IsHeader(packets[2], 5)) {
        return unreadable("its setup header is missing");
    }
    const int channels = packets[0][11];
    const std::uint32_t sampleRate = Read32(packets[0].data() + 12);
    if (channels < 1 || channels > AudioFacts::kMaximumChannels) {
        return fail("Ogg Vorbis stream has " + std::to_string(channels) + " channels");
    }
    if (sampleRate < static_cast<std::uint32_t>(AudioFacts::kMinimumSampleRate) ||
        sampleRate > static_cast<std::uint32_t>(AudioFacts::kMaximumSampleRate)) {
        return fail("Ogg Vorbis stream declares a sample rate of " + std::to_string(sampleRate) + " Hz");
    }
    if (granule == 0 || granule >= kLongestStream) {
        return fail("Ogg Vorbis stream has no final page giving its length (truncated)");
    }
    AudioFacts facts;
    facts.sampleRate = static_cast<int>(sampleRate);
    facts.channels = channels;
    facts.frames = static_cast<std::int64_t>(granule);
    return facts;
}

}  // namespace Engine
