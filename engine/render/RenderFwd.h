#pragma once

// Forward declarations of the render module's types, for headers that only name them.

namespace Engine {

struct DrawList;
class Camera;
class LineRenderer;
class Material;
class Sprite;
class SpriteRenderer;
class Texture;

}  // namespace Engine
