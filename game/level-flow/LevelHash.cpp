/*
 * Hashes a level name with MD5 and splits the 16-byte digest: bytes 0 to 7 become low, bytes 8 to
 * 15 become high.
 */
#include "game/level-flow/LevelHash.h"

#include "engine/crypto/Md5.h"

namespace {

std::uint64_t LittleEndian(const Engine::Md5::Digest& digest, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // The cast widens the byte before shifts of up to 56 bits; bytes 01 02 followed by six
        // zeros give 0x0201, which is 513.
        value |= static_cast<std::uint64_t>(digest[offset + i]) << (8 * i);
    }
    return value;
}

}  // namespace

LevelHash LevelHash::Of(std::string_view levelName) {
    const Engine::Md5::Digest digest = Engine::Md5::Of(levelName);
    return {LittleEndian(digest, 0), LittleEndian(digest, 8)};
}
