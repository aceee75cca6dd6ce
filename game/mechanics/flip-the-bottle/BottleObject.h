#pragma once

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"
#include "engine/physics/PhysicsFwd.h"

class CollisionDetection;
class TouchToJump;
struct CollisionInfo;

namespace InGame::FlipTheBottle {

// The bottle of a flip-the-bottle level: it spins at a constant rate (also while flying) and
// watches two detectors, one on its bottom and one on its body or cap. The first of them to touch
// an object tagged "Floor" decides the landing: upright (the win animation plays) or failed (the
// jump control is switched off).
class BottleObject : public Engine::Component {
public:
    static constexpr const char* kFloorTag = "Floor";
    static constexpr const char* kWinBool = "win";

    static void RegisterType(Engine::TypeRegistry& registry);

    // The bottle touched the floor; true when it landed upright.
    Engine::Event<bool> OnLandedSucessful;
    Engine::Handle<CollisionDetection> winArea;
    Engine::Handle<CollisionDetection> loseArea;
    Engine::Handle<TouchToJump> touchManager;
    // Degrees per second; 0 stops the spin.
    float rotationAngle = 0.0f;
    // Found on the bottle's object when play starts.
    Engine::Handle<Engine::Body2D> rb;
    Engine::Handle<Engine::Animator> bottleAnimator;

    void StopRotation() { rotationAngle = 0.0f; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void OnWinAreaCollided(const CollisionInfo& info);
    void OnLoseAreaCollided(const CollisionInfo& info);
    void StopListening();
};

}  // namespace InGame::FlipTheBottle
