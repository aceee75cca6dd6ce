#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/tasks/Task.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/render/RenderFwd.h"

class SlingShot;
class TriggerDetector;

// Turns a sling into a basketball launcher: the net stretches from the release point past the
// pouch while the player aims, the hoop stops colliding while aiming and for half a second after
// the throw, and a ball falling into the catching net goes back into the pouch for another shot.
// The pouch can only be picked up while the ball sits in it.
class BasketballNet : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Seconds after the release before the hoop collides again.
    static constexpr double kHoopDelay = 0.5;

    Engine::Handle<Engine::LineRenderer> netLine;
    Engine::Handle<SlingShot> sling;
    // The object holding the hoop's collider.
    Engine::Handle<Engine::SceneObject> hoopCollider;
    // The sling's picture at rest, shown while the pouch is not held.
    Engine::Handle<Engine::SceneObject> hookpVisualSprite;
    // The area that catches the ball.
    Engine::Handle<TriggerDetector> inNetDetector;
    // The pouch's position when the component was enabled.
    Engine::Vector3 originPositionDragHandler{};

    // The ball entered the catching net.
    void NetTriggerEnter(TriggerDetector& detector, Engine::Collider& collider);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    Engine::Task ActiveHoopCollider();
    Engine::SceneObject* Pouch() const;

    TriggerDetector* subscribed_ = nullptr;
};
