// Short cues and the music loop, synthesised from soft sine and bell tones.
#include <array>

#include "Pictures.h"
#include "Synth.h"

namespace ArtKit {
namespace {

float M(int note) {
    return Synth::Midi(note);
}

// Two bell notes rising a fifth, from about 1047 to 1568 Hz. The second enters while the first
// still rings and ends at 0.69 s, just inside the buffer; anything later would be cut off, because
// the buffer does not loop.
std::vector<float> Correct() {
    Synth s(0.7f, false);
    s.Add({.start = 0,
           .length = 0.35f,
           .frequency = M(84),
           .amplitude = 0.5f,
           .wave = Wave::Bell,
           .decay = 0.12f});
    s.Add({.start = 0.09f,
           .length = 0.6f,
           .frequency = M(91),
           .amplitude = 0.5f,
           .wave = Wave::Bell,
           .decay = 0.2f});
    return s.Finish(0.85f);
}

// Two triangle notes that each slide down, the second lower and further: 55 to 53, then 52 to 46.
// The gap between 0.18 and 0.2 s keeps them apart.
std::vector<float> Wrong() {
    Synth s(0.65f, false);
    s.Add({.start = 0,
           .length = 0.18f,
           .frequency = M(55),
           .amplitude = 0.5f,
           .wave = Wave::Triangle,
           .attack = 0.01f,
           .release = 0.05f,
           .glideTo = M(53)});
    s.Add({.start = 0.2f,
           .length = 0.42f,
           .frequency = M(52),
           .amplitude = 0.5f,
           .wave = Wave::Triangle,
           .decay = 0.3f,
           .attack = 0.01f,
           .release = 0.12f,
           .glideTo = M(46)});
    return s.Finish(0.8f);
}

// A sine dropping from 1000 to 620 Hz within 80 ms, with 15 ms of noise on top for the click. The
// 1 ms attack keeps the start sharp.
std::vector<float> Tap() {
    Synth s(0.1f, false);
    s.Add({.start = 0,
           .length = 0.08f,
           .frequency = 1000,
           .amplitude = 0.6f,
           .decay = 0.02f,
           .attack = 0.001f,
           .release = 0.02f,
           .glideTo = 620});
    s.Noise(0, 0.015f, 0.15f, 0.004f);
    return s.Finish(0.7f);
}

std::vector<float> LevelWon() {
    Synth s(1.8f, false);
    // A rising C major chord, one note every 0.11 s; the last starts at 0.33 s, ahead of the held
    // chord at 0.48 s.
    const std::array<int, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        s.Add({.start = 0.11f * i,
               .length = 0.35f,
               .frequency = M(arpeggio[i]),
               .amplitude = 0.4f,
               .wave = Wave::Bell,
               .decay = 0.15f});
    }
    // The closing chord, with a low C below it, starts together at 0.48 s. Its bells end at 1.78
    // s, so they fit the 1.8 s buffer.
    for (const int note : {84, 88, 91}) {
        s.Add({.start = 0.48f,
               .length = 1.3f,
               .frequency = M(note),
               .amplitude = 0.3f,
               .wave = Wave::Bell,
               .decay = 0.45f,
               .release = 0.3f});
    }
    s.Add({.start = 0.48f,
           .length = 1.2f,
           .frequency = M(48),
           .amplitude = 0.35f,
           .wave = Wave::Triangle,
           .decay = 0.5f,
           .release = 0.3f});
    return s.Finish(0.85f);
}

std::vector<float> CoinPayout() {
    Synth s(1.0f, false);
    // Each pass is one coin: a 0.05 s blip, then a bell five semitones higher that starts as the
    // blip ends. Every coin sits a semitone above the one before, and the last rings out at 0.83
    // s.
    for (int i = 0; i < 4; ++i) {
        const float start = 0.11f * i;
        s.Add({.start = start,
               .length = 0.05f,
               .frequency = M(83 + i),
               .amplitude = 0.35f,
               .wave = Wave::Soft,
               .release = 0.01f});
        s.Add({.start = start + 0.05f,
               .length = 0.45f,
               .frequency = M(88 + i),
               .amplitude = 0.35f,
               .wave = Wave::Bell,
               .decay = 0.1f});
    }
    return s.Finish(0.8f);
}

// Eight seconds at 120 beats a minute: four bars of C, A minor, F and G.
std::vector<float> MusicLoop() {
    constexpr float kBeat = 0.5f;
    // Sixteen beats of half a second make 8 s. Looping must be on, because notes near the end run
    // past the buffer and have to carry on at its start.
    Synth s(16 * kBeat, true);
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> roots{48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = bar * 4 * kBeat;
        // Bass on the first and third beats; 0.9 s fits within the one second between them.
        for (const int beat : {0, 2}) {
            s.Add({.start = barStart + beat * kBeat,
                   .length = 0.9f,
                   .frequency = M(roots[bar]),
                   .amplitude = 0.32f,
                   .wave = Wave::Triangle,
                   .decay = 0.4f,
                   .attack = 0.01f,
                   .release = 0.2f});
        }
        // Indexes into the bar's chord, running up and back down: the first bar plays 60, 64, 67,
        // 64, twice. Steps are a quarter of a second apart and notes last twice that, so
        // neighbours overlap.
        const std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
        for (int step = 0; step < 8; ++step) {
            s.Add({.start = barStart + step * kBeat / 2,
                   .length = 0.5f,
                   .frequency = M(chords[bar][pattern[step]]),
                   .amplitude = 0.14f,
                   .wave = Wave::Soft,
                   .decay = 0.18f,
                   .release = 0.1f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            // A faint tick halfway through each beat, at 0.25 s, 0.75 s and so on.
            s.Noise(barStart + (beat + 0.5f) * kBeat, 0.06f, 0.05f, 0.02f);
        }
    }
    // One melody note: bar counted from 0, beat within that bar, length in beats and MIDI note
    // number.
    struct Tune {
        int bar;
        float beat;
        float beats;
        int note;
    };
    // The lengths in every bar add up to four beats, so the melody has no gaps or collisions.
    const std::array<Tune, 16> tune{{{0, 0, 1, 76},
                                     {0, 1, 1, 79},
                                     {0, 2, 0.5f, 81},
                                     {0, 2.5f, 1.5f, 79},
                                     {1, 0, 1, 76},
                                     {1, 1, 1, 72},
                                     {1, 2, 0.5f, 74},
                                     {1, 2.5f, 1.5f, 76},
                                     {2, 0, 1, 81},
                                     {2, 1, 1, 79},
                                     {2, 2, 0.5f, 77},
                                     {2, 2.5f, 1.5f, 76},
                                     {3, 0, 1, 74},
                                     {3, 1, 1, 79},
                                     {3, 2, 1, 74},
                                     {3, 3, 1, 71}}};
    for (const Tune& t : tune) {
        // Bar 1, beat 2.5 starts at 6.5 beats, or 3.25 s. The extra 0.35 s lets a note ring into
        // the next; the final one starts at 7.5 s and spills 0.35 s into the start of the loop.
        s.Add({.start = (t.bar * 4 + t.beat) * kBeat,
               .length = t.beats * kBeat + 0.35f,
               .frequency = M(t.note),
               .amplitude = 0.22f,
               .wave = Wave::Bell,
               .decay = 0.35f,
               .attack = 0.01f,
               .release = 0.25f});
    }
    // A lower peak than any of the cues, so they stand out over the music.
    return s.Finish(0.6f);
}

}  // namespace

void MakeSounds(Kit& kit) {
    // The rate passed along must be the one the samples were rendered at, or pitch and length
    // would change.
    kit.Sound("correct", Correct(), Synth::kSampleRate);
    kit.Sound("wrong", Wrong(), Synth::kSampleRate);
    kit.Sound("tap", Tap(), Synth::kSampleRate);
    kit.Sound("level_won", LevelWon(), Synth::kSampleRate);
    kit.Sound("coin_payout", CoinPayout(), Synth::kSampleRate);
    kit.Sound("music_loop", MusicLoop(), Synth::kSampleRate);
}

}  // namespace ArtKit
