/*
 * Renders notes and noise bursts by adding them into one buffer of samples. Add and Noise convert
 * seconds to sample positions and shape each value with an envelope, then hand it to Mix, which
 * wraps or drops positions outside the buffer. Finish scales a copy at the end, so sums may exceed
 * 1 while mixing.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ArtKit {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

float Shape(Wave wave, float phase, float age) {
    const float s = std::sin(phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle:
            // The arcsine of a sine is a triangle wave within a quarter turn either way; the
            // factor brings it to -1 to 1.
            return 2 / std::numbers::pi_v<float> * std::asin(s);
        case Wave::Soft:
            return 0.8f * s + 0.2f * std::sin(2 * phase) * std::exp(-age * 12);
        case Wave::Bell:
            // The overtones fade faster than the base tone, and 3.01 is slightly off a whole
            // multiple, which gives the metallic ring.
            return 0.7f * s + 0.25f * std::sin(2 * phase) * std::exp(-age * 6) +
                   0.12f * std::sin(3.01f * phase) * std::exp(-age * 14);
    }
    return s;
}

}  // namespace

Synth::Synth(float seconds, bool looping)
    : looping(looping), samples(std::size_t(std::lround(seconds * kSampleRate))) {}

float Synth::Midi(int note) {
    // Note 69 is 440 Hz and twelve notes double it, so 81 is 880.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

void Synth::Mix(long index, float value) {
    const long size = long(samples.size());
    if (looping) {
        // The remainder of a negative number is negative in C++, hence the second step: -3 in 100
        // samples becomes 97.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[std::size_t(index)] += value;
}

void Synth::Add(const Note& note) {
    const long first = std::lround(note.start * kSampleRate);
    const long count = std::lround(note.length * kSampleRate);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        const float age = float(i) / kSampleRate;
        // Runs from 0 to 1; the lower bound of 1 protects single-sample notes.
        const float t = float(i) / float(std::max(count - 1, 1L));
        const float frequency =
            note.glideTo > 0 ? note.frequency * std::pow(note.glideTo / note.frequency, t) : note.frequency;
        // Summing the phase keeps the wave unbroken while the pitch glides.
        phase += kTwoPi * frequency / kSampleRate;
        float level = std::min(1.0f, age / std::max(note.attack, 1e-4f));
        if (note.decay > 0) {
            level *= std::exp(-age / note.decay);
        }
        const float left = note.length - age;
        level *= std::clamp(left / std::max(note.release, 1e-4f), 0.0f, 1.0f);
        Mix(first + i, note.amplitude * level * Shape(note.wave, phase, age));
    }
}

void Synth::Noise(float start, float length, float amplitude, float decay) {
    // The fixed seed makes every run produce the same noise.
    std::uint32_t state = 0x9E3779B9u;
    float low = 0;
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(length * kSampleRate);
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const float white = float(state >> 8) / float(1u << 24) * 2 - 1;
        // `low` follows the slow part of the noise; subtracting it leaves the hiss.
        low += (white - low) * 0.5f;
        const float age = float(i) / kSampleRate;
        // Fades the last 10 ms to avoid a click.
        const float fade = std::clamp(float(count - i) / (0.01f * kSampleRate), 0.0f, 1.0f);
        Mix(first + i, amplitude * (white - low) * std::exp(-age / decay) * fade);
    }
}

std::vector<float> Synth::Finish(float peak) const {
    float loudest = 0;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    std::vector<float> out = samples;
    // Silence stays as it is, since there is nothing to scale by.
    if (loudest > 0) {
        for (float& s : out) {
            s *= peak / loudest;
        }
    }
    return out;
}

}  // namespace ArtKit
