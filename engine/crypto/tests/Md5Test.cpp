/*
 * Compares the digests of three short texts with their published values, written as lower-case hex
 * by a local helper.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Md5.h"

namespace Engine {
namespace {

std::string Hex(const Md5::Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t byte : digest) {
        // The high half goes first: 0xd4 gives d, then 4.
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

TEST(Md5Test, KnownDigestsOfRfc1321) {
    EXPECT_EQ(Hex(Md5::Of("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Md5::Of("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(Md5::Of("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace
}  // namespace Engine
