#pragma once

#include <filesystem>

namespace GameTesting {

// Writes the run-wide managers into a test's content folder: "RunWide.json", laid out as the
// game's own but on one object, "Run": the application; the progression (its list in
// "levels/progression.json", the coming-soon scene "Soon") and the scene loading with their
// installer; the audio manager with its installer, on the sources Run/Music, Run/Effects and
// Run/Fanfare (the secondary effects); the wallet with its installer. With it go the four sounds
// the audio manager plays (sounds/music.wav, correct.wav, wrong.wav and win.wav: half a second of
// a square tone each, each its own file and pitch).
void WriteRunWideContent(const std::filesystem::path& content);

}  // namespace GameTesting
