#pragma once

// Forward declarations of the input module's types, for headers that only name them.

namespace Engine {

class Input;
struct Touch;

}  // namespace Engine
