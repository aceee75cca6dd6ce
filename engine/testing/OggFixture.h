#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

// Builds the smallest Ogg Vorbis stream a decoder accepts: the three header packets with one
// codebook, one floor, one residue, mapping and mode, then silent audio packets on a final page
// whose granule position gives the stream's length in samples.
class OggFixture {
public:
    static std::vector<std::uint8_t> Silence(int channels, int sampleRate, std::uint32_t frames);
    // The same stream (mono, 22050 Hz, 1000 frames) with user comments in its comment header,
    // which declares `declared` of them whatever it holds.
    static std::vector<std::uint8_t> SilenceWithComments(std::uint32_t declared,
                                                         const std::vector<std::string>& comments);

private:
    class BitWriter {
    public:
        void Put(std::uint32_t value, int bits);
        void Text(std::string_view text);
        std::vector<std::uint8_t> Take() { return std::move(bytes_); }

    private:
        std::vector<std::uint8_t> bytes_;
        int bit_ = 0;
    };

    static std::vector<std::uint8_t> Identification(int channels, int sampleRate);
    static std::vector<std::uint8_t> Comment(std::uint32_t declared,
                                             const std::vector<std::string>& comments);
    static std::vector<std::uint8_t> Stream(int channels, int sampleRate, std::uint32_t frames,
                                            const std::vector<std::uint8_t>& comment);
    static std::vector<std::uint8_t> Setup();
    static void AppendPage(std::vector<std::uint8_t>& out,
                           const std::vector<std::vector<std::uint8_t>>& packets, std::uint8_t flags,
                           std::uint64_t granule, std::uint32_t sequence);
    static std::uint32_t Crc(const std::vector<std::uint8_t>& bytes, std::size_t from);
};

inline void OggFixture::BitWriter::Put(std::uint32_t value, int bits) {
    // Vorbis packs fields from the least significant bit of each byte up.
    for (int i = 0; i < bits; ++i) {
        if (bit_ == 0) {
            bytes_.push_back(0);
        }
        if (((value >> i) & 1U) != 0) {
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1U << bit_));
        }
        bit_ = (bit_ + 1) % 8;
    }
}

inline void OggFixture::BitWriter::Text(std::string_view text) {
    for (const char c : text) {
        Put(static_cast<std::uint8_t>(c), 8);
    }
}

inline std::vector<std::uint8_t> OggFixture::Identification(int channels, int sampleRate) {
    BitWriter w;
    w.Put(1, 8);
    w.Text("vorbis");
    w.Put(0, 32);  // version
    w.Put(static_cast<std::uint32_t>(channels), 8);
    w.Put(static_cast<std::uint32_t>(sampleRate), 32);
    w.Put(0, 32);  // bit rates: maximum, nominal, minimum
    w.Put(0, 32);
    w.Put(0, 32);
    w.Put(0x88, 8);  // both block sizes 256
    w.Put(1, 8);     // framing
    return w.Take();
}

inline std::vector<std::uint8_t> OggFixture::Comment(std::uint32_t declared,
                                                     const std::vector<std::string>& comments) {
    BitWriter w;
    w.Put(3, 8);
    w.Text("vorbis");
    w.Put(4, 32);
    w.Text("test");
    w.Put(declared, 32);
    for (const std::string& comment : comments) {
        w.Put(static_cast<std::uint32_t>(comment.size()), 32);
        w.Text(comment);
    }
    w.Put(1, 8);  // framing
    return w.Take();
}

inline std::vector<std::uint8_t> OggFixture::Setup() {
    BitWriter w;
    w.Put(5, 8);
    w.Text("vorbis");
    w.Put(0, 8);          // one codebook:
    w.Put(0x564342, 24);  //   sync pattern
    w.Put(1, 16);         //   one dimension
    w.Put(2, 24);         //   two entries
    w.Put(0, 1);          //   not ordered
    w.Put(0, 1);          //   not sparse
    w.Put(0, 5);          //   both codewords one bit long
    w.Put(0, 5);
    w.Put(0, 4);  //   no lookup table
    w.Put(0, 6);  // one time-domain placeholder
    w.Put(0, 16);
    w.Put(0, 6);  // one floor, type 1, no partitions
    w.Put(1, 16);
    w.Put(0, 5);
    w.Put(0, 2);
    w.Put(4, 4);
    w.Put(0, 6);  // one residue, type 0, empty range
    w.Put(0, 16);
    w.Put(0, 24);
    w.Put(0, 24);
    w.Put(0, 24);
    w.Put(0, 6);
    w.Put(0, 8);
    w.Put(0, 3);
    w.Put(0, 1);
    w.Put(0, 6);  // one mapping: one submap, no coupling
    w.Put(0, 16);
    w.Put(0, 1);
    w.Put(0, 1);
    w.Put(0, 2);
    w.Put(0, 8);
    w.Put(0, 8);
    w.Put(0, 8);
    w.Put(0, 6);  // one mode: short blocks, mapping 0
    w.Put(0, 1);
    w.Put(0, 16);
    w.Put(0, 16);
    w.Put(0, 8);
    w.Put(1, 1);  // framing
    return w.Take();
}

inline std::uint32_t OggFixture::Crc(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

inline void OggFixture::AppendPage(std::vector<std::uint8_t>& out,
                                   const std::vector<std::vector<std::uint8_t>>& packets, std::uint8_t flags,
                                   std::uint64_t granule, std::uint32_t sequence) {
    const std::size_t start = out.size();
    const auto put32 = [&out](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, flags});
    put32(static_cast<std::uint32_t>(granule));
    put32(static_cast<std::uint32_t>(granule >> 32));
    put32(0x5050);  // stream serial number
    put32(sequence);
    put32(0);  // checksum, filled in below
    std::vector<std::uint8_t> lacing;
    for (const auto& packet : packets) {
        lacing.insert(lacing.end(), packet.size() / 255, 255);
        lacing.push_back(static_cast<std::uint8_t>(packet.size() % 255));
    }
    out.push_back(static_cast<std::uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    for (const auto& packet : packets) {
        out.insert(out.end(), packet.begin(), packet.end());
    }
    const std::uint32_t crc = Crc(out, start);
    for (int i = 0; i < 4; ++i) {
        out[start + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

inline std::vector<std::uint8_t> OggFixture::Silence(int channels, int sampleRate, std::uint32_t frames) {
    return Stream(channels, sampleRate, frames, Comment(0, {}));
}

inline std::vector<std::uint8_t> OggFixture::SilenceWithComments(std::uint32_t declared,
                                                                 const std::vector<std::string>& comments) {
    return Stream(1, 22050, 1000, Comment(declared, comments));
}

inline std::vector<std::uint8_t> OggFixture::Stream(int channels, int sampleRate, std::uint32_t frames,
                                                    const std::vector<std::uint8_t>& comment) {
    constexpr std::uint8_t kFirstPage = 0x02;
    constexpr std::uint8_t kLastPage = 0x04;
    std::vector<std::uint8_t> out;
    AppendPage(out, {Identification(channels, sampleRate)}, kFirstPage, 0, 0);
    AppendPage(out, {comment, Setup()}, 0, 0, 1);
    // Audio packets whose every channel has an unused floor: silence. The decoder ignores the
    // bytes after the first; they are not zero, so a cut-off page fails its checksum.
    const std::vector<std::vector<std::uint8_t>> audio(4, std::vector<std::uint8_t>{0, 0xA5, 0x5A});
    AppendPage(out, audio, kLastPage, frames, 2);
    return out;
}

}  // namespace Engine::Testing
