/*
 * Registers the audio clip listener under its class name during static initialisation.
 */
#include "game/level-flow/AudioClipEventListener.h"

namespace {

const auto& registered = AudioClipEventListener::Register<AudioClipEventListener>("AudioClipEventListener");

}  // namespace
