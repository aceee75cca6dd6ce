#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

// How a root canvas scales its reference resolution to the screen.
enum class CanvasScaleMode {
    Fit,          // the whole reference fits; the longer side of the screen gets more units
    MatchWidth,   // the screen's width shows the reference width
    MatchHeight,  // the screen's height shows the reference height
};

// The root of a UI tree. A root canvas (one with no canvas above it) covers the whole screen:
// its elements are laid out in canvas units for `referenceResolution` and scaled to the screen
// (Input::ScreenSize()) by `scaleMode`; its transform is placed so that world positions under it
// are screen pixels. Canvases draw by `sortOrder` (higher on top; equal orders in the order
// they were first activated). A canvas inside another is laid out as an element and draws
// within its parent's order unless `overrideSorting` gives it its own. A disabled canvas shows
// nothing and catches no pointer.
class Canvas final : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    Vector2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
    int sortOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit for a screen and reference (1 when either is empty).
    static float ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleMode mode);
    // The nearest enabled canvas on the object or above it; nullptr when there is none.
    static Canvas* NearestTo(const SceneObject& object);

    bool IsRoot() const;
    const Canvas& RootCanvas() const;
    // The root canvas's scale and size in canvas units (the screen divided by the scale).
    float ScaleFactor() const;
    Vector2 CanvasSize() const;
    Vector2 ScreenSize() const;
    // The order it draws in: its own when root or overriding, else its parent canvas's.
    int EffectiveSortOrder() const;
    // Whether it and every canvas above it are enabled.
    bool IsDrawing() const;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class UiSystem;
    std::uint64_t sequence_ = 0;
};

}  // namespace Engine
