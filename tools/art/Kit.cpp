/*
 * Writes finished pictures and sounds into a content folder and keeps a copy of each picture, so
 * that they can be looked up by name or laid out on one sheet. Picture and Sound both get their
 * path from Prepare, which also lists it. Trouble while writing is printed and kept in a flag
 * instead of ending the run, so the caller has to ask Failed once the work is done.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "Shapes.h"

namespace ArtKit {
namespace {

// Low byte first, as WAV needs, whatever the machine's own order: 0x1234 goes out as 34 12.
void Put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
    Put16(out, std::uint16_t(value & 0xFFFF));
    Put16(out, std::uint16_t(value >> 16));
}

}  // namespace

Kit::Kit(std::filesystem::path contentFolder) : contentFolder(std::move(contentFolder)) {}

// Lists the path before anything is written, so Written also names files that then failed. A
// folder that cannot be made shows up as a failed write.
std::filesystem::path Kit::Prepare(const std::string& contentPath) {
    const std::filesystem::path path = contentFolder / contentPath;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    written.push_back(contentPath);
    return path;
}

// Edge alpha up to 0.02, about 5 of 255, still counts as clear.
static bool TouchesEdge(const Canvas& canvas) {
    constexpr float kVisible = 0.02f;
    for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.At(x, 0).a > kVisible || canvas.At(x, canvas.Height() - 1).a > kVisible) {
            return true;
        }
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        if (canvas.At(0, y).a > kVisible || canvas.At(canvas.Width() - 1, y).a > kVisible) {
            return true;
        }
    }
    return false;
}

void Kit::Picture(const std::string& name, const Canvas& canvas, bool opaque) {
    const std::filesystem::path path = Prepare("art/" + name + ".png");
    if (!opaque && TouchesEdge(canvas)) {
        std::cerr << "art/" << name << ".png is clipped: it reaches the picture's edge\n";
        failed = true;
    }
    std::string error;
    if (!canvas.WritePng(path.string(), error)) {
        std::cerr << error << '\n';
        failed = true;
    }
    pictures.emplace_back(name, canvas);
}

void Kit::Sound(const std::string& name, const std::vector<float>& samples, int sampleRate) {
    const std::filesystem::path path = Prepare("sounds/" + name + ".wav");
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // 36 is the 4 bytes of WAVE, the 24 of the fmt chunk and the 8 of the data header.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const float sample : samples) {
        // Clamped first, since a product beyond 16 bits would wrap round: 1.5 becomes 32767.
        Put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))));
    }
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        failed = true;
    }
}

// The pointer leads into a vector that Picture appends to, so the next Picture call can leave it
// dangling.
const Canvas* Kit::Find(const std::string& name) const {
    for (const auto& [written, canvas] : pictures) {
        if (written == name) {
            return &canvas;
        }
    }
    return nullptr;
}

Canvas Kit::ContactSheet() const {
    constexpr int kCell = 160;
    constexpr int kColumns = 10;
    // Rounds up: 23 pictures take (23 + 9) / 10 = 3 rows.
    const int rows = int(pictures.size() + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCell, std::max(rows, 1) * kCell);
    sheet.Fill([](Vec) { return -1.0f; },
               [](Vec p) {
                   const bool dark = (int(p.x) / 8 + int(p.y) / 8) % 2 == 0;
                   return dark ? Hex(0xD8D8D8) : Hex(0xF4F4F4);
               });
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& picture = pictures[i].second;
        const float cellX = float(i % kColumns) * kCell;
        const float cellY = float(i / kColumns) * kCell;
        sheet.Fill(Shapes::Subtract(Shapes::Box({cellX + kCell / 2.0f, cellY + kCell / 2.0f}, {80, 80}),
                                    Shapes::Box({cellX + kCell / 2.0f, cellY + kCell / 2.0f}, {79, 79})),
                   Hex(0x888888));
        // Only shrinks: a 540 x 960 picture gets 152 / 960, about 0.16, while a 128-pixel one
        // stays at 1.
        const float scale = std::min(1.0f, (kCell - 8.0f) / std::max(picture.Width(), picture.Height()));
        sheet.Draw(
            picture,
            {cellX + (kCell - picture.Width() * scale) / 2, cellY + (kCell - picture.Height() * scale) / 2},
            scale);
    }
    return sheet;
}

}  // namespace ArtKit
