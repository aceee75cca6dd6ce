/*
 * Checks which bytes AudioClip::FromBytes accepts, the facts it derives from them and the reason
 * it gives when it refuses, with files built in memory. WAV input comes mostly from a builder
 * whose defaults make a valid file, so a case changes just the part it is about; Ogg input comes
 * from OggFixture. Refusal cases expect a null clip and also match the error text, which shows
 * that the intended check refused the bytes and not some other one. Tables of cases stream the
 * row's name into their expectations, so a failure tells which row broke.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/testing/OggFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// A WAV file assembled chunk by chunk, so a case can break any part of it.
struct WavBuilder {
    // The defaults give one second of sound: 16000 data bytes / (8000 frames per second * 2 bytes
    // per frame) = 1.0.
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t dataBytes = 16000;
    bool extensible = false;
    bool junkBeforeFormat = false;  // an odd-sized chunk, padded
    bool dataBeforeFormat = false;

    // RIFF numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12. Bits
    // above the sixteenth are dropped, which lets callers pass wider values.
    static void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }
    // Chunk names are exactly four characters; the string's terminator is not copied.
    static void Tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

    std::vector<std::uint8_t> Format() const {
        std::vector<std::uint8_t> chunk;
        Tag(chunk, "fmt ");
        // The size leaves out the eight bytes of tag and size. The plain fields take 2 + 2 + 4 + 4
        // + 2 + 2 = 16 bytes; the extensible form adds a two-byte length and the 22 bytes it
        // announces, giving 40.
        Put32(chunk, extensible ? 40 : 16);
        // 0xFFFE marks the extensible form; the real encoding then moves to the start of the
        // sub-format GUID below.
        Put16(chunk, extensible ? 0xFFFE : encoding);
        Put16(chunk, channels);
        Put32(chunk, sampleRate);
        // Bytes in one frame across all channels: 2 channels of 16 bits give 4. The division
        // rounds down, so the 12-bit mono case declares a block of 1.
        const std::uint32_t block = channels * bitsPerSample / 8U;
        Put32(chunk, sampleRate * block);
        Put16(chunk, block);
        Put16(chunk, bitsPerSample);
        if (extensible) {
            Put16(chunk, 22);
            Put16(chunk, bitsPerSample);
            Put32(chunk, 0);  // channel mask
            Put16(chunk, encoding);
            chunk.insert(chunk.end(), 14, 0);  // the rest of the sub-format GUID
        }
        return chunk;
    }

    std::vector<std::uint8_t> Data() const {
        std::vector<std::uint8_t> chunk;
        Tag(chunk, "data");
        Put32(chunk, dataBytes);
        // An odd length gets no pad byte here. That matters only if another chunk follows, and the
        // one case that puts data first keeps the even default length.
        chunk.insert(chunk.end(), dataBytes, 0);
        return chunk;
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> body;
        Tag(body, "WAVE");
        if (junkBeforeFormat) {
            Tag(body, "LIST");
            // The declared size is 3 although four bytes follow: RIFF chunks are padded to an even
            // length and the pad is not counted. A reader that skips only 3 bytes would look for
            // the format chunk one byte too early.
            Put32(body, 3);
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        const auto format = Format();
        const auto data = Data();
        const auto& first = dataBeforeFormat ? data : format;
        const auto& second = dataBeforeFormat ? format : data;
        body.insert(body.end(), first.begin(), first.end());
        body.insert(body.end(), second.begin(), second.end());
        std::vector<std::uint8_t> file;
        Tag(file, "RIFF");
        // The RIFF size covers everything after itself, including the WAVE tag, so it is eight
        // less than the file's length.
        Put32(file, static_cast<std::uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

// 0.5 s * 22050 Hz = 11025 frames. The 44 bytes ahead of the samples are the RIFF header (12), the
// format chunk (8 + 16) and the data chunk's header (8).
TEST(AudioClipTest, GeneratedToneReadsBackItsLength) {
    const auto clip = AudioClip::Tone(0.5, 440.0, 22050);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Format(), AudioFormat::Wav);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frames(), 11025);
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.5);
    EXPECT_EQ(clip->Bytes().size(), 44U + 2U * 11025U);
}

// Each length is data bytes / (sample rate * bytes per frame). For the 24-bit stereo row that is
// 72000 / (48000 * 6) = 0.25 s. In the partial frame row 32003 bytes hold 8000 whole frames of 4
// bytes, and the 3 left over add nothing.
TEST(AudioClipTest, WavFactsForEachEncoding) {
    struct Case {
        const char* name;
        WavBuilder wav;
        double seconds;
    };
    const auto make = [](std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate,
                         std::uint16_t bits, std::uint32_t bytes) {
        WavBuilder wav;
        wav.encoding = encoding;
        wav.channels = channels;
        wav.sampleRate = rate;
        wav.bitsPerSample = bits;
        wav.dataBytes = bytes;
        return wav;
    };
    std::vector<Case> cases{
        {"8-bit mono", make(1, 1, 8000, 8, 4000), 0.5},
        {"16-bit stereo", make(1, 2, 44100, 16, 44100 * 4), 1.0},
        {"24-bit stereo", make(1, 2, 48000, 24, 48000 * 6 / 4), 0.25},
        {"float mono", make(3, 1, 16000, 32, 16000 * 4 * 2), 2.0},
        {"mu-law", make(7, 1, 8000, 8, 8000), 1.0},
        {"a partial last frame is not counted", make(1, 2, 8000, 16, 8000 * 4 + 3), 1.0},
        {"empty", make(1, 1, 8000, 16, 0), 0.0},
    };
    WavBuilder extensible = make(1, 2, 32000, 16, 32000 * 4);
    extensible.extensible = true;
    cases.push_back({"extensible header", extensible, 1.0});
    WavBuilder padded = make(1, 1, 8000, 16, 8000);
    padded.junkBeforeFormat = true;
    cases.push_back({"odd-sized chunk before the format", padded, 0.5});

    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::FromBytes(c.wav.Bytes(), &error);
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        EXPECT_DOUBLE_EQ(clip->Duration(), c.seconds) << c.name;
        EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.wav.sampleRate)) << c.name;
        EXPECT_EQ(clip->Channels(), c.wav.channels) << c.name;
    }
}

TEST(AudioClipTest, TruncatedOrBogusWavIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<std::uint8_t> good = WavBuilder{}.Bytes();
    // Keeps the first `keep` bytes. In the default file the RIFF header ends at 12 and the data
    // chunk starts at 36, so 36 + 5 lands inside the data chunk's header and 12 + 8 + 10 inside
    // the format fields.
    const auto cut = [&good](std::size_t keep) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    };
    // Applies one change to a fresh default builder, so the rows cannot affect each other.
    const auto with = [](auto change) {
        WavBuilder wav;
        change(wav);
        return wav.Bytes();
    };
    std::vector<std::uint8_t> notWave = good;
    notWave[8] = 'X';
    std::vector<std::uint8_t> shortFormat = good;
    // Only the low byte of the little-endian size needs changing, since 16 fits in one byte. The
    // new value, 12, is less than the 16 bytes the plain fields take.
    shortFormat[16] = 12;  // the format chunk's size
    const std::vector<Case> cases{
        {"data cut short", cut(good.size() - 1), "truncated"},
        {"cut inside the data chunk's header", cut(36 + 5), "truncated"},
        {"cut inside the format chunk", cut(12 + 8 + 10), "truncated"},
        {"RIFF header only", cut(12), "no format chunk"},
        {"shorter than a RIFF header", cut(6), "not a RIFF WAVE"},
        {"not WAVE", notWave, "not a RIFF WAVE"},
        {"format chunk too short", shortFormat, "too short"},
        {"no channels", with([](WavBuilder& w) { w.channels = 0; }), "0 channels"},
        {"too many channels", with([](WavBuilder& w) { w.channels = 40; }), "40 channels"},
        {"no sample rate", with([](WavBuilder& w) { w.sampleRate = 0; }), "sample rate of 0"},
        {"ADPCM", with([](WavBuilder& w) { w.encoding = 2; }), "not supported"},
        {"12-bit PCM", with([](WavBuilder& w) { w.bitsPerSample = 12; }), "12 bits"},
        {"data before format", with([](WavBuilder& w) { w.dataBeforeFormat = true; }), "before any format"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, &error), nullptr) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

TEST(AudioClipTest, WavWithBlockSizeDisagreeingWithItsChannelsIsRefused) {
    std::vector<std::uint8_t> bytes = WavBuilder{}.Bytes();
    // The block size follows the chunk header (8) and the encoding, channels, sample rate and byte
    // rate (2 + 2 + 4 + 4 = 12). Mono 16-bit needs 2, so 7 contradicts the other fields.
    bytes[12 + 8 + 12] = 7;  // block align
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes(bytes, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("block of 7 bytes"));
}

// Empty input and an unknown signature have separate messages, compared here in full.
TEST(AudioClipTest, BytesThatAreNeitherFormatAreRefused) {
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes({}, &error), nullptr);
    EXPECT_EQ(error, "no audio data");
    EXPECT_EQ(AudioClip::FromBytes({'I', 'D', '3', 4, 0}, &error), nullptr);
    EXPECT_EQ(error, "not a WAV or Ogg Vorbis file");
}

// 33075 frames / 22050 Hz = 1.5 s.
TEST(AudioClipTest, OggVorbisFactsComeFromTheHeadersAndTheLastPage) {
    std::string error;
    const auto clip = AudioClip::FromBytes(OggFixture::Silence(2, 22050, 33075), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Format(), AudioFormat::OggVorbis);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 33075);
    EXPECT_DOUBLE_EQ(clip->Duration(), 1.5);
}

TEST(AudioClipTest, TruncatedOrBogusOggIsRefused) {
    const std::vector<std::uint8_t> good = OggFixture::Silence(1, 44100, 44100);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> garbage{'O', 'g', 'g', 'S'};
    garbage.insert(garbage.end(), 60, 0x5A);
    // A byte of the setup header changed: its page no longer matches its checksum.
    std::vector<std::uint8_t> damaged = good;
    // Flipping a bit guarantees a different byte whatever was there, while writing a fixed value
    // might leave it unchanged.
    damaged[100] ^= 0x01;
    // The last row differs from the others: its reason names the rate of 10 that was read, so the
    // stream is refused for its value and not as unreadable.
    const std::vector<Case> cases{
        {"cut inside the final page", {good.begin(), good.end() - 2}, "truncated"},
        {"cut inside the headers", {good.begin(), good.begin() + 40}, "not a readable Ogg Vorbis stream"},
        {"garbage after the signature", garbage, "not a readable Ogg Vorbis stream"},
        {"a header page damaged", damaged, "not a readable Ogg Vorbis stream"},
        {"bogus sample rate", OggFixture::Silence(1, 10, 1000), "sample rate of 10"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, &error), nullptr) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

TEST(AudioClipTest, AnOggCommentHeaderDeclaringMoreCommentsThanItHoldsIsRefused) {
    // 0x20000001 comments of eight-byte pointers wrap the decoder's 32-bit size of their list to
    // 8 bytes, so it would write the list past its end.
    const struct {
        // The first row needs the 32-bit wrap (0x20000001 * 8 = 0x100000008, low half 8). The
        // second does not wrap, as 40 * 8 is 320, and is refused because one comment is present
        // where 40 are declared.
        const char* name;
        std::uint32_t declared;
        std::vector<std::string> comments;
    } cases[] = {
        {"a count that wraps the list's size", 0x20000001, {"ARTIST=a", "TITLE=b", "DATE=c", "GENRE=d"}},
        {"a count past the packet", 40, {"ARTIST=a"}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(OggFixture::SilenceWithComments(c.declared, c.comments), &error),
                  nullptr)
            << c.name;
        EXPECT_THAT(error, HasSubstr("comment header")) << c.name;
    }
    // An Ogg segment holds at most 255 bytes, so the 607-byte artist comment alone needs three.
    // This guards against a check so strict that it refuses a valid long header.
    std::string error;
    // Comments that fit, over several segments of their page.
    const auto clip = AudioClip::FromBytes(
        OggFixture::SilenceWithComments(2, {"ARTIST=" + std::string(600, 'a'), "TITLE=b"}), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 1000);
}

}  // namespace
}  // namespace Engine::Testing
