#pragma once

// Forward declarations of the gestures module's types, for headers that only name them.

namespace Engine {

class TouchSelectable;

}  // namespace Engine
