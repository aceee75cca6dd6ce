// Checks the completion record an autoplay run left behind: "game.bin" in the data folder must
// hold the hash of every level of the configuration's level list.
//
//   autoplay-record-check DATA-FOLDER CONFIGURATION.json
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/level-flow/LevelHash.h"

namespace {

// Builds the value from the lowest byte up: bytes 0x34, 0x12 give 0x34 | (0x12 << 8) = 0x1234.
// `bytes` can be at most 8, the width of the result.
std::uint64_t ReadLittleEndian(std::istream& in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int byte = in.get();
        // get() returns an int, so a data byte of 0xFF stays distinct from end of file.
        if (byte == std::char_traits<char>::eof()) {
            throw std::runtime_error("the file ends early");
        }
        // Widened before the shift, because shifts of up to 56 bits do not fit an int.
        value |= static_cast<std::uint64_t>(byte) << (8 * i);
    }
    return value;
}

std::set<std::pair<std::uint64_t, std::uint64_t>> ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("no file");
    }
    std::set<std::pair<std::uint64_t, std::uint64_t>> hashes;
    // A zero in the first two bytes means an empty record, and no count is read after it.
    if (ReadLittleEndian(in, 2) == 0) {
        return hashes;
    }
    const std::uint64_t count = ReadLittleEndian(in, 2);
    for (std::uint64_t i = 0; i < count; ++i) {
        // Read into a local first: the order in which function arguments are evaluated is not
        // fixed, and the low half comes first in the file.
        const std::uint64_t low = ReadLittleEndian(in, 8);
        hashes.emplace(low, ReadLittleEndian(in, 8));
    }
    return hashes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: autoplay-record-check DATA-FOLDER CONFIGURATION.json\n");
        return 2;
    }
    const std::filesystem::path record = std::filesystem::path(argv[1]) / "game.bin";
    try {
        const auto hashes = ReadRecord(record);
        const nlohmann::json configuration = nlohmann::json::parse(std::ifstream(argv[2]));
        int missing = 0;
        int levels = 0;
        for (const auto& level : configuration.at("levelsData")) {
            const auto name = level.get<std::string>();
            const LevelHash hash = LevelHash::Of(name);
            ++levels;
            // The pair must be low then high, as ReadRecord stores it.
            if (hashes.count({hash.low, hash.high}) == 0) {
                std::printf("FAILED: %s is not recorded as completed\n", name.c_str());
                ++missing;
            }
        }
        std::printf("%s: %d of %d configured levels recorded\n", missing == 0 ? "ok" : "FAILED",
                    levels - missing, levels);
        // An empty level list also exits with 1, since nothing was checked.
        return missing == 0 && levels > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "autoplay-record-check: %s: %s\n", record.string().c_str(), error.what());
        return 1;
    }
}
