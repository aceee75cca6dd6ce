#pragma once

// Forward declarations of the animation module's types, for headers that only name them.

namespace Engine {

class Animator;

}  // namespace Engine
