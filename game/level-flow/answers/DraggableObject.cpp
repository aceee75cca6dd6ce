/*
 * Keeps track of the anchor an object belongs to and tweens the object there on release. The
 * selectable on the object drives it: selection marks it as dragged, deselection starts the glide
 * and then tells the listeners. Other components steer the result by changing the anchor while the
 * object is held.
 */
#include "game/level-flow/answers/DraggableObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/tween/TweenSystem.h"

void DraggableObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<DraggableObject, Engine::Component>("DraggableObject")
        .Field("defaultAnchor", &DraggableObject::defaultAnchor)
        .Field("snapDuration", &DraggableObject::snapDuration)
        .Field("currentAnchor", &DraggableObject::currentAnchor)
        .Field("selectable", &DraggableObject::selectable)
        .Field("BeingDragged", &DraggableObject::BeingDragged)
        .Method("SetBeingDragged", &DraggableObject::SetBeingDragged)
        .Method("SetAnchor", &DraggableObject::SetAnchor)
        .Method("SnapToAnchor", &DraggableObject::SnapToAnchor)
        .Method("ResetAnchor", &DraggableObject::ResetAnchor);
}

// Clearing the current anchor is therefore enough to send the next glide home. Null comes back
// only when neither handle resolves.
Engine::SceneObject* DraggableObject::Anchor() const {
    if (Engine::SceneObject* current = currentAnchor.Get()) {
        return current;
    }
    return defaultAnchor.Get();
}

void DraggableObject::SnapToAnchor() {
    const Engine::SceneObject* anchor = Anchor();
    if (anchor == nullptr) {
        Engine::Log::Error("DraggableObject has no anchor to glide to", Object().Name());
        return;
    }
    // The goal is the anchor's position at this moment; an anchor that moves later is not
    // followed.
    Engine::TweenSystem::Of(GetWorld())
        .Position(GetTransform(), anchor->GetTransform().Position(), snapDuration);
}

void DraggableObject::ResetAnchor() {
    currentAnchor = defaultAnchor;
    if (!BeingDragged) {
        // Tweens still acting on the transform end first, so the glide begun on release does not
        // compete with the new one.
        Engine::TweenSystem::Of(GetWorld()).StopAll(GetTransform());
        SnapToAnchor();
    }
}

void DraggableObject::OnCreate() {
    // A selectable that is already set wins over the lookup, which must happen before the start
    // step subscribes to it.
    if (!selectable) {
        selectable = GetComponent<Engine::TouchSelectable>();
    }
}

void DraggableObject::OnStart() {
    Engine::TouchSelectable* source = selectable.Get();
    if (source == nullptr) {
        Engine::Log::Error("DraggableObject needs a TouchSelectable on its object: it is never picked up",
                           Object().Name());
        return;
    }
    source->OnSelected.Subscribe(this, &DraggableObject::Selected);
    source->OnDeselected.Subscribe(this, &DraggableObject::Deselected);
}

void DraggableObject::OnDestroying() {
    if (Engine::TouchSelectable* source = selectable.Get()) {
        source->OnSelected.Unsubscribe(this, &DraggableObject::Selected);
        source->OnDeselected.Unsubscribe(this, &DraggableObject::Deselected);
    }
}

void DraggableObject::Selected() {
    BeingDragged = true;
}

void DraggableObject::Deselected() {
    // The glide takes the anchor as it stands before the listeners run, so a listener that changes
    // the anchor does not redirect it by that alone.
    SnapToAnchor();
    OnReleased.Raise(*this);
}
