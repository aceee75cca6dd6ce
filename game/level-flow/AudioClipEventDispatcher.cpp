/*
 * Registers the audio clip dispatcher under its class name during static initialisation.
 */
#include "game/level-flow/AudioClipEventDispatcher.h"

namespace {

const auto& registered =
    AudioClipEventDispatcher::Register<AudioClipEventDispatcher>("AudioClipEventDispatcher");

}  // namespace
