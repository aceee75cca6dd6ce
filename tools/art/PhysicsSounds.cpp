// Cues of the physics levels: a popcorn pop, a cannon's thump and the swish of a ball in the net.
#include "Pictures.h"
#include "Synth.h"

namespace ArtKit {
namespace {

std::vector<float> PopcornPop() {
    Synth s(0.18f, false);
    s.Noise(0, 0.03f, 0.5f, 0.01f);
    // The tone enters 5 ms into the 30 ms noise burst and ends at 0.125 s, inside the 0.18 s
    // buffer.
    s.Add({.start = 0.005f,
           .length = 0.12f,
           .frequency = 900,
           .amplitude = 0.45f,
           .wave = Wave::Sine,
           .decay = 0.03f,
           .attack = 0.001f,
           .release = 0.03f,
           .glideTo = 1500});
    // Finish rescales the whole mix, so the amplitudes above set only the balance between noise
    // and tone; 0.75 sets the loudest sample.
    return s.Finish(0.75f);
}

std::vector<float> CannonBoom() {
    Synth s(0.6f, false);
    s.Noise(0, 0.25f, 0.45f, 0.06f);
    // With a 0.15 s decay, the level is down to about 4 % when the 0.5 s note ends.
    s.Add({.start = 0,
           .length = 0.5f,
           .frequency = 110,
           .amplitude = 0.7f,
           .wave = Wave::Soft,
           .decay = 0.15f,
           .attack = 0.002f,
           .release = 0.1f,
           .glideTo = 45});
    return s.Finish(0.85f);
}

std::vector<float> NetSwish() {
    Synth s(0.45f, false);
    s.Noise(0.02f, 0.35f, 0.35f, 0.12f);
    // Attack and release keep Note's defaults, 5 ms and 30 ms.
    s.Add({.start = 0.05f,
           .length = 0.3f,
           .frequency = 1320,
           .amplitude = 0.12f,
           .wave = Wave::Bell,
           .decay = 0.1f,
           .glideTo = 990});
    return s.Finish(0.6f);
}

}  // namespace

void MakePhysicsSounds(Kit& kit) {
    // The sample vector carries no rate, so the synth's own is passed along with it.
    kit.Sound("popcorn_pop", PopcornPop(), Synth::kSampleRate);
    kit.Sound("cannon_boom", CannonBoom(), Synth::kSampleRate);
    kit.Sound("net_swish", NetSwish(), Synth::kSampleRate);
}

}  // namespace ArtKit
