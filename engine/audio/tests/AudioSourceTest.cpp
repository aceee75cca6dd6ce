/*
 * Drives AudioSource components in a test world and checks both sides of each action: what the
 * source reports and what reached the audio device. Most tests use the world's recording device,
 * whose log gives the order, time and volume of the calls; the last installs a device of its own.
 * Time moves only when a test steps the world, so clip lengths are checked without waiting. Source
 * ids are read back from the recorded plays, in the order in which Play was called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using Call = RecordingAudioDevice::Call;

// Members are initialised in the order declared, and each of the three references is taken from
// the one before it, so that order must stay. `device` is bound once: a test that installs another
// device must ask audio.Recording() again and not use it.
class AudioSourceTest : public ::testing::Test {
protected:
    TestWorld test{0.1};
    World& world = test.GetWorld();
    AudioSystem& audio = AudioSystem::Of(world);
    RecordingAudioDevice& device = *audio.Recording();
    // One second long; the step lengths in the tests are chosen around that.
    std::shared_ptr<const AudioClip> second = AudioClip::Tone(1.0);

    AudioSource& Source(const char* name = "Speaker") {
        AudioSource& source = world.CreateObject(name).AddComponent<AudioSource>();
        source.clip = second;
        return source;
    }
    // Counts plays over all sources, since Plays() defaults to source 0.
    std::size_t PlayCount() const { return device.Plays().size(); }
};

// The second start comes 0.5 s after the first. At 0.8 s after it the first start is 1.3 s old, so
// a length still counted from there would have ended; 0.3 s later the second start is 1.1 s old
// and the clip is over.
TEST_F(AudioSourceTest, PlayRestartsTheClipFromTheStartAndTheLengthCountsFromThere) {
    AudioSource& source = Source();
    test.Step();
    source.Play();
    test.StepSeconds(0.5);
    ASSERT_TRUE(source.IsPlaying());
    source.Play();
    const auto plays = device.Plays();
    ASSERT_EQ(plays.size(), 2U);
    EXPECT_EQ(plays[0].source, plays[1].source);
    EXPECT_EQ(plays[1].clip, second);
    EXPECT_NEAR(plays[1].time - plays[0].time, 0.5, 1e-9);
    // One second from the second start, not from the first.
    test.StepSeconds(0.8);
    EXPECT_TRUE(source.IsPlaying());
    test.StepSeconds(0.3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(device.IsPlaying(plays[1].source));
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilStopped) {
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    test.StepSeconds(5.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(device.Plays().back().loop);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.Entries().back().call, Call::Stop);
}

// With a time scale of 0 game time stands still, so the clip can end only if unscaled time is what
// counts.
TEST_F(AudioSourceTest, PlayingIsMeasuredInRealTimeNotGameTime) {
    AudioSource& source = Source();
    source.Play();
    world.GetTime().SetTimeScale(0.0);
    test.StepSeconds(1.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsTheSource) {
    AudioSource& paused = Source("Paused");
    AudioSource& destroyed = Source("Destroyed");
    AudioSource& disabled = Source("Disabled");
    paused.loop = true;
    for (AudioSource* source : {&paused, &destroyed, &disabled}) {
        source->Play();
    }
    // Taken before anything stops, so indexes 0, 1 and 2 follow the order of the loop above:
    // paused, destroyed, disabled.
    const auto ids = device.Plays();
    paused.Object().SetActive(false);
    EXPECT_FALSE(paused.IsPlaying());
    EXPECT_FALSE(device.IsPlaying(ids[0].source));
    // Coming back does not resume it.
    paused.Object().SetActive(true);
    EXPECT_FALSE(paused.IsPlaying());

    world.Destroy(destroyed.Object());
    // The destruction is checked after a step, and through the device by id, because the component
    // may no longer be touched by then.
    test.Step();
    EXPECT_FALSE(device.IsPlaying(ids[1].source));

    // Little of this clip's one second has passed, so the device falls silent because of the stop
    // and not because the clip ran out.
    disabled.SetEnabled(false);
    EXPECT_FALSE(device.IsPlaying(ids[2].source));
    EXPECT_EQ(device.Entries().back().call, Call::Stop);
}

TEST_F(AudioSourceTest, CategoryMasterVolumesMultiplySourceVolumes) {
    AudioSource& music = Source("Music");
    music.category = AudioCategory::Music;
    music.volume = 0.5f;
    music.loop = true;
    AudioSource& effect = Source("Effect");
    effect.volume = 0.8f;
    effect.loop = true;
    audio.SetMasterVolume(AudioCategory::Music, 0.5f);
    music.Play();
    effect.Play();
    const auto plays = device.Plays();
    // Source volume times master volume: 0.5 * 0.5 = 0.25 for the music, while the effect keeps
    // 0.8 because its category's master is still at its default of 1.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);

    // A change of master volume reaches the playing sources of that category at once.
    audio.SetMasterVolume(AudioCategory::SoundEffect, 0.25f);
    // 0.8 * 0.25 = 0.2; the music stays at 0.25 because its category did not change. VolumeOf is
    // needed here, as the entries in `plays` keep the volume of the moment they were recorded.
    EXPECT_FLOAT_EQ(device.VolumeOf(plays[1].source), 0.2f);
    EXPECT_FLOAT_EQ(device.VolumeOf(plays[0].source), 0.25f);
    // SetVolume clamps and is heard at once; a write to the field by the end of the frame.
    music.SetVolume(3.0f);
    // 3.0 is clamped to 1.0, which the music master of 0.5 turns into 0.5 at the device.
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
    EXPECT_FLOAT_EQ(device.VolumeOf(plays[0].source), 0.5f);
    test.Step();
    effect.volume = 0.0f;
    test.Step();
    EXPECT_FLOAT_EQ(device.VolumeOf(plays[1].source), 0.0f);
    // Muted is still playing.
    EXPECT_TRUE(effect.IsPlaying());
    // A negative master volume is clamped to 0.
    audio.SetMasterVolume(AudioCategory::Music, -1.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(AudioCategory::Music), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysAtTheFirstFrame) {
    AudioSource& source = Source();
    source.playOnStart = true;
    // Creating the component and setting the flag play nothing; the first step does.
    EXPECT_EQ(PlayCount(), 0U);
    test.Step();
    EXPECT_EQ(PlayCount(), 1U);
    EXPECT_TRUE(source.IsPlaying());
}

// Each source has one reason to fail: the first has no clip, the second has one but sits on an
// inactive object. Each Play logs one error, and the first carries its object's name as context.
TEST_F(AudioSourceTest, PlayWithoutAClipOrOnAnInactiveObjectIsAnErrorAndPlaysNothing) {
    AudioSource& empty = Source("Empty");
    empty.clip = nullptr;
    empty.Play();
    AudioSource& hidden = Source("Hidden");
    hidden.Object().SetActive(false);
    hidden.Play();
    EXPECT_EQ(PlayCount(), 0U);
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_EQ(test.Errors().size(), 2U);
    EXPECT_EQ(test.Logs()[0].context, "Empty");
}

TEST_F(AudioSourceTest, SourcesAreRegisteredWithTheirFieldsAndMethods) {
    const TypeInfo* info = TypeRegistry::Instance().Find("AudioSource");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"clip", "volume", "loop", "category", "playOnStart"}) {
        EXPECT_NE(info->FindField(field), nullptr) << field;
    }
    EXPECT_EQ(EnumNames<AudioCategory>::Parse("Music"), AudioCategory::Music);
    EXPECT_EQ(EnumNames<AudioCategory>::Name(AudioCategory::SoundEffect), "SoundEffect");

    AudioSource& source = Source();
    source.loop = true;
    // The calls go by name, with the argument wrapped in a Value, and must have the same effect as
    // direct ones.
    source.Object().CallByName("Play");
    EXPECT_TRUE(source.IsPlaying());
    source.Object().CallByName("SetVolume", Value{0.5f});
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    source.Object().CallByName("Stop");
    EXPECT_FALSE(source.IsPlaying());
}

// A device standing for the platform's: it forgets what it played when told.
class ForgetfulDevice final : public AudioDevice {
public:
    int plays = 0;
    // Public so that the test can end playback without the source being told.
    bool playing = false;
    void Play(AudioSourceId, std::shared_ptr<const AudioClip>, float, bool) override {
        ++plays;
        playing = true;
    }
    void Stop(AudioSourceId) override { playing = false; }
    void SetVolume(AudioSourceId, float) override {}
    bool IsPlaying(AudioSourceId) const override { return playing; }
};

TEST_F(AudioSourceTest, AnInstalledDeviceReceivesThePlaysAndHasTheLastWordOnPlaying) {
    auto installed = std::make_unique<ForgetfulDevice>();
    // The reference is taken before ownership moves to the audio system. It must not be used once
    // SetDevice replaces the device.
    ForgetfulDevice& platform = *installed;
    audio.SetDevice(std::move(installed));
    EXPECT_EQ(audio.Recording(), nullptr);
    AudioSource& source = Source();
    source.Play();
    EXPECT_EQ(platform.plays, 1);
    EXPECT_TRUE(source.IsPlaying());
    // The mixer ran out of channels, say: the source reports what the device says.
    platform.playing = false;
    EXPECT_FALSE(source.IsPlaying());
    // Passing null brings a recording device back.
    audio.SetDevice(nullptr);
    ASSERT_NE(audio.Recording(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
