/*
 * Works out how a UI tree maps to the screen: which canvas is the root, how many pixels one canvas
 * unit takes, which order a canvas draws in and whether it draws at all. The answers are computed
 * on each call by walking up the transforms, so moving an object to another parent needs no update
 * here. Scale and size come from the root's settings, while sorting is resolved canvas by canvas.
 * Activation adds the canvas to the world's UI system and deactivation removes it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Starts at the parent transform, so a canvas is never its own parent. Disabled canvases count
// too: a nested canvas does not become a root when the one above it is switched off, and IsDrawing
// can find that disabled parent.
const Canvas* ParentCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (const Canvas* found = t->Object().GetComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::RegisterType(TypeRegistry& registry) {
    EnumNames<CanvasScaleMode>::Set({{CanvasScaleMode::Fit, "Fit"},
                                     {CanvasScaleMode::MatchWidth, "MatchWidth"},
                                     {CanvasScaleMode::MatchHeight, "MatchHeight"}});
    registry.Register<Canvas, Component>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleMode mode) {
    // An empty screen or reference gives 1, which avoids a division by zero here and in
    // CanvasSize.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
        case CanvasScaleMode::MatchWidth:
            return byWidth;
        case CanvasScaleMode::MatchHeight:
            return byHeight;
        case CanvasScaleMode::Fit:
            break;
    }
    // The smaller ratio keeps both sides within the screen. For a 1080 x 2400 screen and a 1080 x
    // 1920 reference the ratios are 1 and 1.25, so the scale is 1 and CanvasSize gives 1080 x 2400
    // units.
    return std::min(byWidth, byHeight);
}

Canvas* Canvas::NearestTo(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        // Unlike ParentCanvas, this starts at the object itself and passes over disabled canvases.
        if (Canvas* canvas = t->Object().GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

bool Canvas::IsRoot() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return *root;
}

Vector2 Canvas::ScreenSize() const {
    return Input::Of(GetWorld()).ScreenSize();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    return ScaleFor(ScreenSize(), root.referenceResolution, root.scaleMode);
}

Vector2 Canvas::CanvasSize() const {
    const Vector2 screen = ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return RootCanvas().referenceResolution;
    }
    return screen / ScaleFactor();
}

int Canvas::EffectiveSortOrder() const {
    const Canvas* parent = ParentCanvas(*this);
    // Without an override the parent answers recursively, so a nested canvas with order 9 under a
    // root with order 5 draws at 5.
    return parent == nullptr || overrideSorting ? sortOrder : parent->EffectiveSortOrder();
}

bool Canvas::IsDrawing() const {
    for (const Canvas* c = this; c != nullptr; c = ParentCanvas(*c)) {
        if (!c->Enabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::OnCreate() {
    UiSystem::Of(GetWorld());
    UiElement::Of(Object());
}

void Canvas::OnActivate() {
    UiSystem::Of(GetWorld()).AddCanvas(*this);
    UiElement::Of(Object()).UpdateLayout();
}

void Canvas::OnDeactivate() {
    // The system may be null here, and then there is no list to leave.
    if (UiSystem* system = GetWorld().GetSystem<UiSystem>()) {
        system->RemoveCanvas(*this);
    }
}

}  // namespace Engine
