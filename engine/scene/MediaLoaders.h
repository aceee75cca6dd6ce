#pragma once

namespace Engine {

// Registers the asset kinds of the audio and animation modules with the asset store (once; later
// calls do nothing). Their loaders live here so that those modules need nothing of scene data:
//   AudioClip           ".wav", ".ogg"         an AudioClip of the file's bytes
//   AnimationClip       ".anim.json"           an AnimationClip (AnimationClipFile)
//   AnimatorController  ".controller.json"     an AnimatorController (AnimatorControllerFile), its
//                                              clips loaded through the store
void RegisterMediaLoaders();

}  // namespace Engine
