#pragma once

#include <vector>

namespace ArtKit {

enum class Wave { Sine, Triangle, Soft, Bell };

// One note: seconds from the start, how long it sounds, pitch (gliding to `glideTo` when that is
// set), loudness and envelope.
struct Note {
    float start = 0;
    float length = 0.2f;
    float frequency = 440;
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    float decay = 0;  // seconds for the level to fall to 37 %; 0 holds it
    float attack = 0.005f;
    float release = 0.03f;
    float glideTo = 0;
};

// A mono mixing buffer. A looping buffer wraps every note's tail round to its start, so the loop
// has no seam.
class Synth {
public:
    static constexpr int kSampleRate = 22050;

    Synth(float seconds, bool looping);

    void Add(const Note& note);
    void Noise(float start, float length, float amplitude, float decay);
    // The samples scaled so that the loudest one reaches `peak` (below 1).
    std::vector<float> Finish(float peak) const;

    static float Midi(int note);

private:
    void Mix(long index, float value);

    bool looping;
    std::vector<float> samples;
};

}  // namespace ArtKit
