/*
 * Writes 16 random bytes as hyphenated hex, and checks the shape of such text. NewV4 overwrites
 * the version and variant bits before it formats; IsWellFormed looks at length, hyphens and hex
 * digits, and does not look at those bits.
 */
#include "engine/crypto/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using Bytes = std::array<unsigned char, 16>;

constexpr char kHex[] = "0123456789abcdef";

bool IsHyphenPosition(std::size_t position) {
    return position == 8 || position == 13 || position == 18 || position == 23;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The kernel's generator; the system's random device should it fail.
Bytes RandomBytes() {
    Bytes bytes{};
    // A short count is treated as failure too, and the fallback then refills all 16 bytes.
    if (getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) {
        return bytes;
    }
    Log::Error("The kernel's random generator failed; using the system's random device", "UUID");
    std::random_device device;
    // The distribution works on int because the standard does not allow it a character type.
    std::uniform_int_distribution<int> byte(0, 255);
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(device));
    }
    return bytes;
}

}  // namespace

std::string Uuid::NewV4() {
    Bytes bytes = RandomBytes();
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, those
        // IsHyphenPosition names.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool Uuid::IsWellFormed(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i) ? text[i] != '-' : !IsHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
