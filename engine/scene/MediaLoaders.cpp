/*
 * Connects the audio and animation file kinds to the functions that load them. A file that is
 * refused or cannot be read gives a null pointer, with the reason in the error string. The two
 * JSON kinds are wrapped so that the file's kind is checked before their own reader runs, while
 * audio files go straight to LoadAudioClip.
 */
#include "engine/scene/MediaLoaders.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/AnimationClipFile.h"
#include "engine/scene/AnimatorControllerFile.h"
#include "engine/scene/AssetStore.h"

namespace Engine {
namespace {

constexpr std::string_view kAudioClip = "AudioClip";
constexpr std::string_view kAnimationClip = "AnimationClip";
constexpr std::string_view kAnimatorController = "AnimatorController";

std::shared_ptr<Asset> LoadAudioClip(AssetRequest& request, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!request.store.ReadBytes(request.path, bytes, error)) {
        return nullptr;
    }
    return AudioClip::FromBytes(std::move(bytes), &error);
}

// A JSON kind reads only its own files: a field of clips naming a controller gets a clear
// answer, not the clip reader's complaints about the controller's members.
AssetLoader OnlyOwnFiles(std::string_view kind, std::string_view what, std::string_view suffix,
                         AssetLoader load) {
    // The views are captured without their text, which must therefore outlive the loader; the
    // literals and constants passed below do. If "door.controller.json" is requested as an
    // animation clip, its kind is AnimatorController, so it is refused before `load` runs.
    return [kind, what, suffix, load = std::move(load)](AssetRequest& request, std::string& error) {
        const AssetKind* reads = AssetStore::KindForFile(request.path);
        if (reads == nullptr || reads->name != kind) {
            error = "\"" + request.path + "\" is not " + std::string(what) + " file (\"" +
                    std::string(suffix) + "\")";
            // Both returns must deduce the same type, so a bare nullptr would not compile here.
            return std::shared_ptr<Asset>();
        }
        return load(request, error);
    };
}

}  // namespace

void RegisterMediaLoaders() {
    // The initialiser of a static local runs on the first call only, even when several threads
    // call at once.
    static const bool registered = [] {
        AssetStore::RegisterLoader<AudioClip>(std::string(kAudioClip), {".wav", ".ogg"}, LoadAudioClip);
        AssetStore::RegisterLoader<AnimationClip>(
            std::string(kAnimationClip), {AnimationClipFile::kSuffix},
            OnlyOwnFiles(kAnimationClip, "an animation clip", AnimationClipFile::kSuffix,
                         AnimationClipFile::Load));
        AssetStore::RegisterLoader<AnimatorController>(
            std::string(kAnimatorController), {AnimatorControllerFile::kSuffix},
            OnlyOwnFiles(kAnimatorController, "an animator controller", AnimatorControllerFile::kSuffix,
                         AnimatorControllerFile::Load));
        return true;
    }();
    (void)registered;
}

}  // namespace Engine
