/*
 * Registers the audio clip listener with its class name during static initialisation.
 */
#include "game/level-flow/channels/AudioClipEventListener.h"

namespace {

const auto& registered = AudioClipEventListener::Register<AudioClipEventListener>("AudioClipEventListener");

}  // namespace
