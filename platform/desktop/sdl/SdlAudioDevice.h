#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioDevice.h"
#include "platform/desktop/sdl/SdlHandles.h"

namespace Desktop {

class SdlLibrary;

// The sound device on SDL_mixer: music streams on the mixer's music channel (one piece at a
// time, as a game plays it), sound effects on mixer channels of their own. Clips are decoded from
// their bytes once and kept while something still holds them.
class SdlAudioDevice final : public Engine::AudioDevice {
public:
    static constexpr int kChannels = 32;

    // nullptr when there is no sound device; that is said once in the log and the game runs
    // silent.
    static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<SdlLibrary> sdl);

    explicit SdlAudioDevice(std::shared_ptr<SdlLibrary> sdl);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void SetCategory(Engine::AudioSourceId source, Engine::AudioCategory category) override;
    void Play(Engine::AudioSourceId source, std::shared_ptr<const Engine::AudioClip> clip, float volume,
              bool loop) override;
    void Stop(Engine::AudioSourceId source) override;
    void SetVolume(Engine::AudioSourceId source, float volume) override;
    bool IsPlaying(Engine::AudioSourceId source) const override;

private:
    struct Voice {
        Engine::AudioCategory category = Engine::AudioCategory::SoundEffect;
        int channel = -1;  // sound effects
    };
    struct Decoded {
        std::shared_ptr<const Engine::AudioClip> clip;
        MixChunkPtr chunk;
    };

    void PlayMusic(Engine::AudioSourceId source, std::shared_ptr<const Engine::AudioClip> clip, float volume,
                   bool loop);
    void PlayEffect(Engine::AudioSourceId source, Voice& voice,
                    const std::shared_ptr<const Engine::AudioClip>& clip, float volume, bool loop);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const Engine::AudioClip>& clip);
    void ForgetUnusedChunks();
    void StopMusic();

    std::shared_ptr<SdlLibrary> sdl_;
    bool open_ = false;
    std::map<Engine::AudioSourceId, Voice> voices_;
    std::map<const Engine::AudioClip*, Decoded> chunks_;
    // Which source each mixer channel plays for (0: none).
    std::vector<Engine::AudioSourceId> channelOwners_;
    // The music playing and the clip whose bytes it streams from.
    MixMusicPtr music_;
    std::shared_ptr<const Engine::AudioClip> musicClip_;
    Engine::AudioSourceId musicSource_ = 0;
};

}  // namespace Desktop
