#pragma once

namespace Engine {

// What an audio source plays; each category has a master volume of its own.
enum class AudioCategory { Music, SoundEffect };

}  // namespace Engine
