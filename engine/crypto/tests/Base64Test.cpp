/*
 * Checks Base64 against fixed vectors, a round trip, OpenSSL's encoder and a list of malformed
 * texts. Decoded folds the optional result into one string, so a refusal and decoded text can be
 * compared in the same way, and empty output stays distinct from refusal.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "engine/crypto/Base64.h"

namespace Engine {
namespace {

std::string Decoded(std::string_view text) {
    const auto bytes = Base64::Decode(text);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<refused>";
}

TEST(Base64Test, TestVectorsOfRfc4648BothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Decoded(encoded), plain) << encoded;
    }
}

TEST(Base64Test, BytesOfEveryValueRoundTrip) {
    // 256 is 85 groups of three and one byte over, so the ending with two "=" is covered as well.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const auto decoded = Base64::Decode(Base64::Encode(bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
}

// Every length up to a few groups, with every byte value, matches the crypto library both ways;
// so do unused low bits of a padded group's last character ("Zh==" is "f" as "Zg==" is).
TEST(Base64Test, MatchesTheCryptoLibrary) {
    for (std::size_t length = 0; length <= 64; ++length) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < length; ++i) {
            bytes.push_back(static_cast<std::uint8_t>((i * 167 + length * 31) & 0xFF));
        }
        // EVP_EncodeBlock also writes a closing NUL, which needs the extra character; its return
        // value leaves the NUL out, so the resize drops it.
        std::string reference(4 * ((length + 2) / 3) + 1, '\0');
        reference.resize(static_cast<std::size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(reference.data()), bytes.data(), static_cast<int>(length))));
        EXPECT_EQ(Base64::Encode(bytes), reference) << length;
        EXPECT_EQ(Base64::Decode(reference), bytes) << length;
    }
    // The "h" is 33, and its low four bits belong to no byte.
    EXPECT_EQ(Decoded("Zh=="), "f");
    EXPECT_EQ(Decoded("Zm9="), "fo");
}

TEST(Base64Test, AnythingButStrictBase64IsRefused) {
    for (const std::string_view text : {"Zg", "Zg=", "Zm9", "Zm9v\n", " Zm9v", "Zm 9v", "Zm9-", "Zm9_",
                                        "Z===", "=Zm9", "Zg==Zm9v", "Zm=v"}) {
        EXPECT_EQ(Decoded(text), "<refused>") << text;
    }
    // The explicit length keeps the NULs in the view; without it the text would end at "Zm9v" and
    // decode.
    EXPECT_EQ(Decoded(std::string_view("Zm9v\0\0\0\0", 8)), "<refused>");
}

}  // namespace
}  // namespace Engine
