/*
 * Converts between UTF-8 bytes and code points, and strips trailing decimal digits from text.
 * DecodeFirst does the validation and Decode repeats it across the text, turning a failure into
 * one U+FFFD and a one-byte advance. WithoutTrailingDigits works from the end, passing one
 * candidate character at a time through Decode and then looking it up in the sorted table of digit
 * runs.
 */
#include "engine/core/text/Utf8.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// First code points of the runs of ten decimal digits (Unicode 15, category Nd). Every Nd
// character belongs to such a run.
constexpr std::array<char32_t, 68> kDigitRuns = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below
    // 0x80, which is why DecodeFirst's overlong check has no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeFirst(text.substr(i), code);
        out.push_back(length == 0 ? kReplacement : code);
        // Advancing a single byte after a failure lets a valid character right behind a broken
        // lead byte still be decoded.
        i += length == 0 ? 1 : length;
    }
    return out;
}

std::size_t Utf8::DecodeFirst(std::string_view text, char32_t& codePoint) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = SequenceLength(lead);
    if (length == 0 || static_cast<std::size_t>(length) > text.size()) {
        return 0;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. ASCII
    // bypasses it, since 0x7F >> 1 would drop bit 6. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    codePoint = code;
    return static_cast<std::size_t>(length);
}

std::string Utf8::Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool Utf8::IsDecimalDigit(char32_t c) {
    const auto run = std::upper_bound(kDigitRuns.begin(), kDigitRuns.end(), c);
    // The run before the upper bound has the greatest start not above c, so the table must stay
    // ascending. For U+0663 that start is 0x0660, and the difference of 3 is below 10.
    return run != kDigitRuns.begin() && c - *(run - 1) < 10;
}

std::string Utf8::WithoutTrailingDigits(std::string_view text) {
    // Walk back over whole code points: find where the last non-digit ends.
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) {
            --start;
        }
        const std::vector<char32_t> decoded = Decode(text.substr(start, end - start));
        // A malformed tail yields several code points or a lone U+FFFD, neither of which counts as
        // a digit, so stripping stops there and the bytes are kept.
        if (decoded.size() != 1 || !IsDecimalDigit(decoded.front())) {
            break;
        }
        end = start;
    }
    return std::string(text.substr(0, end));
}

}  // namespace Engine
