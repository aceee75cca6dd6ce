/*
 * Writes a content folder for tests: one scene document and the four WAV files it names. The
 * sounds are generated rather than copied, so the tests need no binary assets. File names here and
 * paths in the document must agree, because the document refers to each sound as
 * "sounds/<name>.wav".
 */
#include "game/testing/RunWideContent.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/WavFile.h"

namespace GameTesting {
namespace {

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // An ofstream does not create missing folders. The stream below is a temporary, so the file is
    // flushed and closed by the end of its statement.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Half a second of a square tone, 8 kHz mono.
std::vector<std::uint8_t> Tone(int frequency) {
    constexpr int kRate = 8000;
    std::vector<std::int16_t> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The division counts the half periods passed, and even ones are high. At 440 Hz, sample 9
        // gives 7920 / 8000 = 0 and sample 10 gives 8800 / 8000 = 1, so the first ten samples are
        // high.
        const bool high = (static_cast<int>(i) * frequency * 2 / kRate) % 2 == 0;
        samples[i] = static_cast<std::int16_t>(high ? 8000 : -8000);
    }
    return Engine::WavFile::Encode(samples, kRate, 1);
}

// Fields refer to objects by their path from the root, so renaming "Run" or a child means changing
// those strings too.
constexpr std::string_view kDocument = R"({"objects": [{"name": "Run", "components": [
    {"type": "GameApplication"},
    {"type": "ProgressionManager", "fields": {"baseProgression": "levels/progression.json",
        "comingSoonScene": {"sceneName": "Soon", "sceneId": "coming soon"}}},
    {"type": "GameSceneManager"},
    {"type": "ProgressionAndSceneInstaller", "fields": {"progressionManager": "Run", "sceneManager": "Run"}},
    {"type": "AudioManager", "fields": {"musicAudioSource": "Run/Music", "sfxAudioSource": "Run/Effects",
        "sfxSecondaryAS": "Run/Fanfare", "musicClips": ["sounds/music.wav"], "correctClips": ["sounds/correct.wav"],
        "wrongClips": ["sounds/wrong.wav"], "winClips": ["sounds/win.wav"]}},
    {"type": "AudioInstaller", "fields": {"audioManager": "Run"}},
    {"type": "PlayerWallet"},
    {"type": "EconomyInstaller", "fields": {"playerWallet": "Run"}}],
  "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
               {"name": "Effects", "components": [{"type": "AudioSource"}]},
               {"name": "Fanfare", "components": [{"type": "AudioSource"}]}]}]})";

}  // namespace

void WriteRunWideContent(const std::filesystem::path& content) {
    std::filesystem::create_directories(content);
    std::ofstream(content / "RunWide.json", std::ios::binary) << kDocument;
    const std::pair<const char*, int> sounds[] = {
        {"music", 440}, {"correct", 880}, {"wrong", 220}, {"win", 660}};
    for (const auto& [name, frequency] : sounds) {
        WriteBytes(content / "sounds" / (std::string(name) + ".wav"), Tone(frequency));
    }
}

}  // namespace GameTesting
