/*
 * Turns bytes into Base64 text and back, three bytes to four characters, by packing them into the
 * low 24 bits of a 32-bit group. MakeValues inverts kAlphabet at compile time, so encoding and
 * decoding share one alphabet. Decode lets PaddingOf check the whole text before it converts a
 * character, and its loop has no error path of its own.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace Engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks a character outside the alphabet in kValues.
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotInAlphabet);
    // Stops at 64 so that the array's closing NUL keeps the kNotInAlphabet mark.
    for (std::uint8_t i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    return values;
}

// Each character's six bits.
constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

std::uint8_t ValueOf(char c) {
    return kValues[static_cast<unsigned char>(c)];
}

// Whole groups of four, alphabet characters only, and at most two "=" that end the text.
std::optional<std::size_t> PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // The cap of two leaves a third "=" to the scan below, which refuses it because "=" is not in
    // the alphabet: "Z===" fails there. Empty text has padding 0 and is valid.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (ValueOf(text[i]) == kNotInAlphabet) {
            return std::nullopt;
        }
    }
    return padding;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                                    std::uint32_t{bytes[i + 2]};
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += kAlphabet[(group >> 6) & 0x3F];
        text += kAlphabet[group & 0x3F];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        // A lone byte must not read bytes[i + 1]. For "f" (0x66) the group is 0x660000, giving 25
        // and 32, so "Zg" and then two "=".
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    const std::optional<std::size_t> padding = PaddingOf(text);
    if (!padding) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding counts as zero bits; the bytes it stands for are cut below. Bits of the last
        // character that no byte holds are ignored.
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // ValueOf('=') would be 0xFF and spill into the neighbouring six bits, hence the
            // explicit zero.
            group = (group << 6) | (c == '=' ? 0 : ValueOf(c));
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    // "Zg==" decodes to 66 00 00 and loses the last two bytes.
    bytes.resize(bytes.size() - *padding);
    return bytes;
}

}  // namespace Engine
