/*
 * Registers the audio clip dispatcher with its class name during static initialisation.
 */
#include "game/level-flow/channels/AudioClipEventDispatcher.h"

namespace {

const auto& registered =
    AudioClipEventDispatcher::Register<AudioClipEventDispatcher>("AudioClipEventDispatcher");

}  // namespace
