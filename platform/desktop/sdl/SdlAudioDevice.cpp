/*
 * Plays the engine's audio sources through SDL_mixer, either as the single music stream or as
 * effects on mixer channels. Play stops what the source had, then follows its category to
 * PlayMusic or PlayEffect; effects get their decoded sound from a cache keyed by clip. A voice
 * remembers the channel it was given, but channelOwners_ decides whose channel it is now, so Stop,
 * SetVolume and IsPlaying check both. Without a sound device open_ stays false and these calls
 * have no audible effect.
 */
#include "platform/desktop/sdl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "platform/desktop/sdl/SdlLibrary.h"

namespace Desktop {
namespace {

// NaN is caught first because clamp would let it through and lround has no defined result for it.
// SDL_mixer's full volume is 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

// The reader points into the clip's bytes without copying them, so the clip must outlive whatever
// reads from it.
SDL_RWops* ReadFrom(const Engine::AudioClip& clip) {
    const std::vector<std::uint8_t>& bytes = clip.Bytes();
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// ALSA's library writes its diagnostics to standard error itself (eight lines for the default
// device on a machine without a sound card); whether a device opened is said once, in the log.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Has to run before SDL opens a device, since the messages come while ALSA is being tried. Looking
// the function up at run time lets the program start on systems without the library.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Stays loaded: SDL opens the same library when it tries ALSA.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;  // no ALSA, nothing to quieten
    }
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaMessage);
    }
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<SdlLibrary> sdl) {
    auto device = std::make_unique<SdlAudioDevice>(std::move(sdl));
    // A device that failed to open has already undone its own setup, and its destructor returns at
    // once.
    if (!device->open_) {
        return nullptr;
    }
    return device;
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SdlLibrary> sdl) : sdl_(std::move(sdl)) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Info(std::string("no sound device; the game runs silent (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Engine::Log::Info(std::string("no sound device; the game runs silent (") + Mix_GetError() + ")");
        // The destructor skips its cleanup while open_ is false, so what was started above is
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The table takes the number of channels the mixer really allocated, which bounds the channel
    // numbers PlayEffect accepts.
    channelOwners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Engine::Log::Info(std::string("sound through SDL_mixer on ") + (driver != nullptr ? driver : "?"));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) {
        return;
    }
    // Playback ends before the sounds are freed, and the sounds are freed before the mixer that
    // made them closes. The SDL library handle, a member, is let go after this body.
    Mix_HaltChannel(-1);
    StopMusic();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetCategory(Engine::AudioSourceId source, Engine::AudioCategory category) {
    Voice& voice = voices_[source];
    if (voice.category != category) {
        // Stop chooses between music and channel by the category, so it must run while the old one
        // is still set.
        Stop(source);
        voice.category = category;
    }
}

void SdlAudioDevice::Play(Engine::AudioSourceId source, std::shared_ptr<const Engine::AudioClip> clip,
                          float volume, bool loop) {
    if (!open_ || !clip) {
        return;
    }
    Stop(source);
    // A source that never had SetCategory called gets a new voice here, which is a sound effect by
    // default.
    Voice& voice = voices_[source];
    if (voice.category == Engine::AudioCategory::Music) {
        PlayMusic(source, std::move(clip), volume, loop);
    } else {
        PlayEffect(source, voice, clip, volume, loop);
    }
}

void SdlAudioDevice::PlayMusic(Engine::AudioSourceId source, std::shared_ptr<const Engine::AudioClip> clip,
                               float volume, bool loop) {
    // There is one music stream, so this also ends music started by another source.
    StopMusic();
    // The music streams from the clip's bytes, which it keeps while it plays.
    music_.reset(Mix_LoadMUS_RW(ReadFrom(*clip), 1));
    if (!music_) {
        Engine::Log::Error(std::string("a music clip does not decode: ") + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    // The two play calls count differently: here 1 means play once, while Mix_PlayChannel takes 0
    // extra repeats for the same. In both, -1 loops without end.
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
        Engine::Log::Error(std::string("music does not play: ") + Mix_GetError());
        music_.reset();
        return;
    }
    // Holding the clip keeps the streamed bytes alive. The source is recorded only once the music
    // plays, so a failed start leaves no owner.
    musicClip_ = std::move(clip);
    musicSource_ = source;
}

void SdlAudioDevice::PlayEffect(Engine::AudioSourceId source, Voice& voice,
                                const std::shared_ptr<const Engine::AudioClip>& clip, float volume,
                                bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    // Channel -1 asks for any free one. When all are busy the call fails and the new effect is
    // dropped; none that is playing gets cut off.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelOwners_.size()) {
        Engine::Log::Error(std::string("a sound effect does not play: ") + Mix_GetError());
        return;
    }
    // A channel keeps its volume from one sound to the next, so it is set anew on each play.
    Mix_Volume(channel, MixerVolume(volume));
    // The channel may have played for another source before: that one no longer has it.
    channelOwners_[static_cast<std::size_t>(channel)] = source;
    voice.channel = channel;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const Engine::AudioClip>& clip) {
    ForgetUnusedChunks();
    if (const auto found = chunks_.find(clip.get()); found != chunks_.end()) {
        return found->second.chunk.get();
    }
    MixChunkPtr chunk(Mix_LoadWAV_RW(ReadFrom(*clip), 1));
    if (!chunk) {
        Engine::Log::Error(std::string("a sound clip does not decode: ") + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* decoded = chunk.get();
    // The entry holds the clip as well as the sound, so the address used as key cannot pass to
    // another clip while the entry exists.
    chunks_.emplace(clip.get(), Decoded{clip, std::move(chunk)});
    return decoded;
}

void SdlAudioDevice::ForgetUnusedChunks() {
    std::erase_if(chunks_, [this](const auto& entry) {
        // One reference is the cache's own, so a count above 1 means another holder. The clip
        // ChunkFor was just asked for is held by its caller and therefore survives this sweep.
        if (entry.second.clip.use_count() > 1) {
            return false;  // someone still holds the clip: it may play again
        }
        for (std::size_t channel = 0; channel < channelOwners_.size(); ++channel) {
            const int c = static_cast<int>(channel);
            // Freeing a chunk halts the channels playing it, which would cut a sound short.
            // Mix_GetChunk may still name a chunk that has finished, hence the Mix_Playing test as
            // well.
            if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == entry.second.chunk.get()) {
                return false;
            }
        }
        return true;
    });
}

void SdlAudioDevice::StopMusic() {
    if (music_) {
        Mix_HaltMusic();
        // The music goes before the clip, because it reads from the clip's bytes until it is
        // freed.
        music_.reset();
    }
    musicClip_.reset();
    musicSource_ = 0;
}

void SdlAudioDevice::Stop(Engine::AudioSourceId source) {
    const auto found = voices_.find(source);
    if (!open_ || found == voices_.end()) {
        return;
    }
    Voice& voice = found->second;
    if (voice.category == Engine::AudioCategory::Music) {
        if (musicSource_ == source) {
            // Only the source that owns the stream may end it; another music source leaves it
            // running.
            StopMusic();
        }
    } else if (voice.channel >= 0 && channelOwners_[static_cast<std::size_t>(voice.channel)] == source) {
        // Ownership matters because channels are reused: if source 1 finished on channel 3 and
        // source 2 now plays there, stopping source 1 must not silence source 2.
        Mix_HaltChannel(voice.channel);
        channelOwners_[static_cast<std::size_t>(voice.channel)] = 0;
    }
    voice.channel = -1;
}

// Changes only what is playing now. The volume is not stored, and the next Play brings its own.
void SdlAudioDevice::SetVolume(Engine::AudioSourceId source, float volume) {
    const auto found = voices_.find(source);
    if (!open_ || found == voices_.end()) {
        return;
    }
    const Voice& voice = found->second;
    if (voice.category == Engine::AudioCategory::Music) {
        if (musicSource_ == source) {
            Mix_VolumeMusic(MixerVolume(volume));
        }
    } else if (voice.channel >= 0 && channelOwners_[static_cast<std::size_t>(voice.channel)] == source) {
        Mix_Volume(voice.channel, MixerVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(Engine::AudioSourceId source) const {
    const auto found = voices_.find(source);
    if (!open_ || found == voices_.end()) {
        return false;
    }
    const Voice& voice = found->second;
    if (voice.category == Engine::AudioCategory::Music) {
        return musicSource_ == source && Mix_PlayingMusic() != 0;
    }
    // A sound that ends by itself leaves the voice and the owner table as they were, so the mixer
    // is asked too.
    return voice.channel >= 0 && channelOwners_[static_cast<std::size_t>(voice.channel)] == source &&
           Mix_Playing(voice.channel) != 0;
}

}  // namespace Desktop
