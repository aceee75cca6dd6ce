/*
 * Compares Md5 with fixed digests and with OpenSSL's EVP digest. Hex turns both sides into text,
 * so a mismatch prints as readable digits rather than raw bytes.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "engine/crypto/Md5.h"

namespace Engine {
namespace {

std::string Hex(const Md5::Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t byte : digest) {
        // The high half of the byte comes first: 0xD4 gives "d4".
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

// The crypto library's digest of the same bytes.
Md5::Digest Reference(const std::string& text) {
    Md5::Digest digest{};
    unsigned length = 0;
    // Fills the 16-byte digest in place; the null engine selects OpenSSL's default implementation.
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

TEST(Md5Test, KnownDigestsOfRfc1321) {
    EXPECT_EQ(Hex(Md5::Of("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Md5::Of("a")), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Hex(Md5::Of("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(Md5::Of("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Hex(Md5::Of("abcdefghijklmnopqrstuvwxyz")), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(Hex(Md5::Of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")),
              "d174ab98d277d9f5a5611c2c9f419d9f");
    // 80 digits, which is more than one 64-byte block.
    EXPECT_EQ(Hex(Md5::Of("1234567890123456789012345678901234567890123456789012345678901234567890123456"
                          "7890")),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(Hex(Md5::Of(std::string(1'000'000, 'a'))), "7707d6ae4e027c70eea2a935c2296f21");
}

// Every length around the block and padding boundaries (55, 56, 63, 64 bytes and their repeats),
// with every byte value, matches the crypto library byte for byte.
TEST(Md5Test, MatchesTheCryptoLibraryAtEveryLength) {
    std::string text;
    for (int length = 0; length <= 300; ++length) {
        EXPECT_EQ(Hex(Md5::Of(text)), Hex(Reference(text))) << "length " << length;
        // Appended after the comparison, so text.size() equals length and the first pass tests
        // empty input. The factor 37 is odd, so 256 successive lengths append 256 different bytes.
        text += static_cast<char>((length * 37 + 11) % 256);
    }
}

}  // namespace
}  // namespace Engine
