#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/input/Input.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/sdl/SdlAudioDevice.h"
#include "platform/desktop/sdl/SdlBackEnd.h"
#include "platform/desktop/sdl/SdlLibrary.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Hears the application hooks and may ask to quit after some frames.
class Recorder : public Engine::Component {
public:
    // Belongs to the fixture, and must be set before a pause or quit hook fires, since the hooks
    // use it unchecked.
    std::vector<std::string>* heard = nullptr;
    // The frame count is raised before it is compared and so starts at 1, which means -1 never
    // matches and the world runs on. With 3, the request is made during the third frame.
    int quitAfter = -1;
    int frames = 0;

protected:
    void OnFrame() override {
        if (++frames == quitAfter) {
            GetWorld().RequestQuit();
        }
    }
    void OnAppPaused(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { heard->push_back("quit"); }
};

// The back end as the program runs it, on SDL's offscreen driver (no display needed).
class SdlBackEndTest : public ::testing::Test {
protected:
    SdlBackEndTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Log::SetStandardErrorEnabled(false);
        world.Folders().SetBuiltIn(Engine::Testing::TestWorld::ContentFolder());
        Engine::Platform::InstallBackEnd(world, &Engine::ScriptedBackEnd::Make);
        backEnd = SdlBackEnd::Open({.sound = false});
        world.CreateObject("Camera").AddComponent<Engine::Camera>().background = {0.25f, 0.5f, 0.75f, 1.0f};
        recorder.heard = &heard;
        world.AddQuitHook([this] { heard.push_back("quit hook"); });
    }
    ~SdlBackEndTest() override {
        fs::remove_all(folder);
        Engine::Log::SetStandardErrorEnabled(true);
    }

    // The colour of a pixel of a PNG, from its top-left corner.
    static Engine::Color PixelOf(const fs::path& file, int x, int y) {
        std::ifstream in(file, std::ios::binary);
        // Stream buffer iterators pass on every byte, where formatted reading would skip those
        // that look like white space. A missing file gives an empty vector.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        const auto picture = Engine::Texture::Decode(bytes);
        return picture ? picture->PixelAt(x, y) : Engine::Color::Clear();
    }

    fs::path folder =
        fs::temp_directory_path() /
        ("pp-sdl-back-end-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Members are destroyed in reverse order: the back end goes first, then the world it is
    // attached to, and last this list, which the recorder and the quit hook write to.
    std::vector<std::string> heard;
    Engine::World world{std::make_unique<Engine::FixedStepClock>()};
    Recorder& recorder = world.CreateObject("Recorder").AddComponent<Recorder>();
    std::unique_ptr<SdlBackEnd> backEnd;
};

TEST_F(SdlBackEndTest, RunsTheFramesAskedWritesTheLastAsAPngThenPausesAndQuits) {
    // Open can return null, and the constructor cannot stop a test, so each test checks before
    // using the back end.
    ASSERT_NE(backEnd, nullptr);
    EXPECT_TRUE(backEnd->Offscreen());
    backEnd->Attach(world);
    EXPECT_EQ(Engine::Input::Of(world).ScreenSize(), (Engine::Vector2{540, 960}));
    fs::create_directories(folder);

    const Headless::RunResult result = backEnd->Run(5, folder / "shot.png");

    EXPECT_EQ(result.frames, 5);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(recorder.frames, 5);
    // The middle of the 540 x 960 picture.
    const Engine::Color pixel = PixelOf(folder / "shot.png", 270, 480);
    EXPECT_NEAR(pixel.b, 0.75f, 0.01f) << "the camera's background fills the frame";
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit", "quit hook"}));
}

TEST_F(SdlBackEndTest, WhenTheGameQuitsTheScreenshotIsTheFrameAsItStands) {
    ASSERT_NE(backEnd, nullptr);
    backEnd->Attach(world);
    recorder.quitAfter = 3;
    fs::create_directories(folder);

    // Without a frame count the run ends through the recorder's request. The frame that makes the
    // request is finished and counted, hence 3.
    const Headless::RunResult result = backEnd->Run(std::nullopt, folder / "at-exit.png");

    EXPECT_EQ(result.frames, 3);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(fs::exists(folder / "at-exit.png"));
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit", "quit hook"}));
    // A screenshot that cannot be written is refused.
    EXPECT_FALSE(backEnd->SaveScreenshot(folder / "no" / "such" / "folder.png"));
}

// Offscreen, with sound asked for, no sound device is opened (not even tried, so no driver of
// the machine prints anything) and one information line says so.
TEST_F(SdlBackEndTest, OffscreenOpensNoSoundDeviceAndSaysSoOnce) {
    ASSERT_NE(backEnd, nullptr);
    backEnd.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that would open if it were asked for
    std::vector<Engine::LogEntry> lines;
    const Engine::Log::SinkId sink =
        Engine::Log::AddSink([&lines](const Engine::LogEntry& e) { lines.push_back(e); });
    backEnd = SdlBackEnd::Open({.sound = true});
    ASSERT_NE(backEnd, nullptr);
    backEnd->Attach(world);
    backEnd->Run(2, {});
    Engine::Log::RemoveSink(sink);
    EXPECT_NE(dynamic_cast<Engine::RecordingAudioDevice*>(&Engine::AudioSystem::Of(world).Device()), nullptr);
    int said = 0;
    for (const Engine::LogEntry& line : lines) {
        said += line.message.find("no sound device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

// The SDL_mixer device on SDL's dummy audio driver, which plays into nothing.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    SdlAudioDeviceTest() { Engine::Log::SetStandardErrorEnabled(false); }
    ~SdlAudioDeviceTest() override { Engine::Log::SetStandardErrorEnabled(true); }
};

TEST_F(SdlAudioDeviceTest, PlaysEffectsOnChannelsAndMusicApartUntilStopped) {
    // The setting holds for the whole process and outlasts the test, so each audio test sets the
    // driver it needs before starting SDL.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open(SdlLibrary::Start());
    ASSERT_NE(device, nullptr);
    const auto blip = Engine::AudioClip::Tone(2.0);
    const auto tune = Engine::AudioClip::Tone(2.0, 330.0);

    device->Play(1, blip, 0.5f, false);
    device->Play(2, blip, 1.0f, true);
    // The category is set before playing, so that source 3 starts on the music channel and leaves
    // the effects on sources 1 and 2 alone.
    device->SetCategory(3, Engine::AudioCategory::Music);
    device->Play(3, tune, 0.8f, true);
    EXPECT_TRUE(device->IsPlaying(1));
    EXPECT_TRUE(device->IsPlaying(2));
    EXPECT_TRUE(device->IsPlaying(3));
    EXPECT_FALSE(device->IsPlaying(4));

    device->Stop(1);
    device->SetVolume(2, 0.0f);  // silent, still playing
    EXPECT_FALSE(device->IsPlaying(1));
    EXPECT_TRUE(device->IsPlaying(2));

    // One piece of music at a time: another music source takes over the music channel.
    device->SetCategory(4, Engine::AudioCategory::Music);
    device->Play(4, tune, 1.0f, false);
    // Source 3 was looping, so it did not simply run out: starting source 4 ended it.
    EXPECT_FALSE(device->IsPlaying(3));
    EXPECT_TRUE(device->IsPlaying(4));
    device->Stop(4);
    EXPECT_FALSE(device->IsPlaying(4));
}

TEST_F(SdlAudioDeviceTest, NoSoundDeviceIsNoErrorTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<Engine::LogEntry> lines;
    // Added before opening, because the message is logged during Open.
    const Engine::Log::SinkId sink =
        Engine::Log::AddSink([&lines](const Engine::LogEntry& e) { lines.push_back(e); });
    EXPECT_EQ(SdlAudioDevice::Open(SdlLibrary::Start()), nullptr);
    // Removed before the assertion below, which may leave the test early while the sink still
    // refers to lines.
    Engine::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    // The level matters as much as the text: a machine without sound is reported as information,
    // not as a warning or an error.
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
    EXPECT_NE(lines[0].message.find("runs silent"), std::string::npos);
}

// Through ALSA, the sound library's own diagnostics (eight lines on a machine without a card)
// never reach standard error; whether a device opened is the log's one line.
TEST_F(SdlAudioDeviceTest, AlsaPrintsNothingOfItsOwn) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::testing::internal::CaptureStderr();
    const auto device = SdlAudioDevice::Open(SdlLibrary::Start());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
}  // namespace Desktop
