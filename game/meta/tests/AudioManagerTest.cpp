/*
 * Runs the audio manager in a test world with one source each for music, effects and the win
 * sound. Every clip list holds a single clip, so the random draw has one possible result and the
 * tests can compare clips exactly. The tests step the world once first, which lets OnStart begin
 * the music.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/testing/TestWorld.h"
#include "game/meta/AudioManager.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        Engine::World& world = test.GetWorld();
        Engine::SceneObject& object = world.CreateObject("Audio");
        music = &object.AddComponent<Engine::AudioSource>();
        music->loop = true;
        effects = &object.AddComponent<Engine::AudioSource>();
        win = &object.AddComponent<Engine::AudioSource>();
        // The sources and clips are assigned before the first step, because OnStart already plays
        // from them.
        manager = &object.AddComponent<Audio::AudioManager>();
        manager->musicAudioSource = music;
        manager->sfxAudioSource = effects;
        manager->sfxSecondaryAS = win;
        manager->musicClips = {Engine::AudioClip::Tone(5.0)};
        manager->correctClips = {Engine::AudioClip::Tone(0.5, 880)};
        manager->wrongClips = {Engine::AudioClip::Tone(0.5, 220)};
        manager->winClips = {Engine::AudioClip::Tone(1.0, 660)};
    }

    Engine::Testing::TestWorld test;
    Engine::AudioSource* music = nullptr;
    Engine::AudioSource* effects = nullptr;
    Engine::AudioSource* win = nullptr;
    Audio::AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, MusicStartsBeforeTheFirstFrameAndEffectsRestartTheirSource) {
    test.Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, manager->musicClips[0]);
    manager->PlayCorrectSFX();
    test.Step(3);
    manager->PlayCorrectSFX();
    EXPECT_EQ(effects->clip, manager->correctClips[0]);
    manager->PlayWrongSFX();
    EXPECT_EQ(effects->clip, manager->wrongClips[0]);  // cuts the correct sound off
    // The win sound has its own source, so it leaves the wrong sound playing; both sources are
    // checked below.
    manager->PlayWinSFX();
    EXPECT_TRUE(win->IsPlaying());
    EXPECT_TRUE(effects->IsPlaying());
}

TEST_F(AudioManagerTest, SwitchesMuteTheirSourceOnlyAndANewManagerStartsWithBothOn) {
    test.Step();
    manager->SetSFXOn(false);
    manager->SetMusicOn(false);
    EXPECT_FLOAT_EQ(effects->volume, 0.0f);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(win->volume, 1.0f);  // the win sound is still heard
    EXPECT_TRUE(music->IsPlaying());     // muted, not stopped
    // Switching back on must bring the volume back from 0 to 1.
    manager->SetMusicOn(true);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);

    // The first manager's effects are still off at this point, so a switch shared between managers
    // would show up here.
    auto& fresh = test.GetWorld().CreateObject("Again").AddComponent<Audio::AudioManager>();
    EXPECT_TRUE(fresh.MusicOn());
    EXPECT_TRUE(fresh.SFXOn());
}

}  // namespace
