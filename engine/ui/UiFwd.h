#pragma once

// Forward declarations of the UI module's types, for headers that only name them.

namespace Engine {

class Canvas;
class Graphic;
class Image;
struct PointerEventData;
class RawImage;
class Selectable;
class TextLabel;
class UiElement;
class UiGroup;
class UiSystem;

}  // namespace Engine
