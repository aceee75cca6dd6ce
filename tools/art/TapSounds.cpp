// The cues of the tap and timing levels: the beats, a cup lifted, a bonk, a camera's shutter and
// a snip of scissors.
#include "Pictures.h"
#include "Synth.h"

namespace ArtKit {
namespace {

float M(int note) {
    return Synth::Midi(note);
}

// A round low drum hit, the beat of the drum level.
std::vector<float> BeatDrum() {
    Synth s(0.3f, false);
    s.Add({.start = 0,
           .length = 0.28f,
           .frequency = 150,
           .amplitude = 0.7f,
           .decay = 0.09f,
           .attack = 0.002f,
           .release = 0.05f,
           .glideTo = 70});
    s.Noise(0, 0.03f, 0.25f, 0.01f);
    return s.Finish(0.85f);
}

// A bright bell stroke, the beat of the bell level.
std::vector<float> BeatBell() {
    Synth s(0.6f, false);
    s.Add({.start = 0,
           .length = 0.58f,
           .frequency = M(88),
           .amplitude = 0.5f,
           .wave = Wave::Bell,
           .decay = 0.2f});
    s.Add({.start = 0,
           .length = 0.4f,
           .frequency = M(100),
           .amplitude = 0.15f,
           .wave = Wave::Bell,
           .decay = 0.08f});
    return s.Finish(0.8f);
}

// A quick rising swish as a cup is lifted.
std::vector<float> CupLift() {
    Synth s(0.25f, false);
    s.Add({.start = 0,
           .length = 0.22f,
           .frequency = 320,
           .amplitude = 0.35f,
           .wave = Wave::Soft,
           .attack = 0.02f,
           .release = 0.08f,
           .glideTo = 720});
    s.Noise(0, 0.2f, 0.12f, 0.07f);
    return s.Finish(0.6f);
}

std::vector<float> Bonk() {
    Synth s(0.25f, false);
    s.Add({.start = 0,
           .length = 0.2f,
           .frequency = 420,
           .amplitude = 0.6f,
           .wave = Wave::Triangle,
           .decay = 0.06f,
           .attack = 0.002f,
           .release = 0.04f,
           .glideTo = 180});
    s.Noise(0, 0.02f, 0.2f, 0.006f);
    return s.Finish(0.8f);
}

// Two clicks close together, as a camera's shutter opens and closes.
std::vector<float> Shutter() {
    Synth s(0.2f, false);
    s.Noise(0, 0.02f, 0.5f, 0.006f);
    s.Noise(0.07f, 0.03f, 0.4f, 0.01f);
    s.Add({.start = 0.07f,
           .length = 0.05f,
           .frequency = 1800,
           .amplitude = 0.15f,
           .decay = 0.01f,
           .attack = 0.001f});
    return s.Finish(0.7f);
}

std::vector<float> Snip() {
    Synth s(0.15f, false);
    s.Add({.start = 0,
           .length = 0.06f,
           .frequency = 2600,
           .amplitude = 0.25f,
           .decay = 0.015f,
           .attack = 0.001f,
           .release = 0.01f,
           .glideTo = 1900});
    s.Noise(0, 0.05f, 0.35f, 0.012f);
    s.Noise(0.06f, 0.03f, 0.2f, 0.008f);
    return s.Finish(0.7f);
}

}  // namespace

void MakeTapSounds(Kit& kit) {
    kit.Sound("beat_drum", BeatDrum(), Synth::kSampleRate);
    kit.Sound("beat_bell", BeatBell(), Synth::kSampleRate);
    kit.Sound("cup_lift", CupLift(), Synth::kSampleRate);
    kit.Sound("bonk", Bonk(), Synth::kSampleRate);
    kit.Sound("shutter", Shutter(), Synth::kSampleRate);
    kit.Sound("snip", Snip(), Synth::kSampleRate);
}

}  // namespace ArtKit
