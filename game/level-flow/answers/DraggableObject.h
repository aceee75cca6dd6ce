#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"
#include "engine/gestures/GesturesFwd.h"

// An object the player picks up and drops, which then glides to its anchor: the spot it
// currently belongs to, or its home. The touch-gesture drag on the same object moves it while
// the finger holds it; this component only knows where it belongs. Anchors are scene objects,
// standing for their transforms.
class DraggableObject : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Raised once the object has been let go and has started gliding to its anchor.
    Engine::Event<DraggableObject&> OnReleased;
    Engine::Handle<Engine::SceneObject> defaultAnchor;
    float snapDuration = 0.5f;
    // None: the object belongs at defaultAnchor.
    Engine::Handle<Engine::SceneObject> currentAnchor;
    // The touch-gesture selectable on the same object, found when the component is created.
    Engine::Handle<Engine::TouchSelectable> selectable;
    // Becomes true at the first pick-up; only a scene's wiring sets it back.
    bool BeingDragged = false;

    Engine::SceneObject* Anchor() const;
    void SetAnchor(const Engine::Handle<Engine::SceneObject>& anchor) { currentAnchor = anchor; }
    void SetBeingDragged(bool dragged) { BeingDragged = dragged; }

    // Glides the object to the anchor's world position over snapDuration seconds.
    void SnapToAnchor();
    // Back to the default anchor; the object moves there only while it is not being dragged.
    void ResetAnchor();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroying() override;

private:
    void Selected();
    void Deselected();
};
