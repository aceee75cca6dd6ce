#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector3.h"
#include "engine/gestures/GesturesFwd.h"
#include "engine/render/RenderFwd.h"

// A sling the player pulls back and lets go: it keeps the pouch within reach of the release point,
// stretches the two bands to it, keeps the aim marker opposite the pull and, on release, flings
// the projectile with an impulse proportional to the pull. The previews read its queries.
class SlingShot : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The two bands and the fixed end of each, in the same order.
    std::array<Engine::Handle<Engine::LineRenderer>, 2> HandlesLineRenderers;
    std::array<Engine::Handle<Engine::SceneObject>, 2> HandleAnchorTrnsforms;
    // The pouch the player drags.
    Engine::Handle<Engine::TouchSelectable> DragHandle;
    // The pouch's rest point, the centre of the pull.
    Engine::Handle<Engine::SceneObject> ReleasePointTransform;
    // Where the pouch glides back to after a shot.
    Engine::Handle<Engine::SceneObject> ProjectileSpawnTransform;
    // The aim marker, one unit from the release point opposite the pull.
    Engine::Handle<Engine::SceneObject> AimerTransform;
    // Reused for every shot; it has a 2D body.
    Engine::Handle<Engine::SceneObject> ProjectileObject;
    // The pull's length in world units, measured every frame.
    float StartPower = 0.0f;
    float Power = 2.5f;
    float maxDistance = 2.0f;
    // Each band's length as measured in the previous frame.
    std::array<float, 2> LineLengths{};

    // The unit vector from the release point to the aim marker (opposite the pull).
    Engine::Vector3 GetShotDirection() const;
    // The pull's length × 2.5: the launch speed the previews assume.
    float GetVelocity() const;
    // Degrees between the throw's direction and +x (0 to 180), negative for a throw downwards.
    float GetAngle() const;
    // The horizontal range of a throw at that speed and GetAngle() under the 3D gravity setting.
    float GetDistance(float Vinit) const;
    // The height above the start of the same throw after pointIndex / amountPoints of its range.
    float GetHeight(float Vinit, int amountPoints, int pointIndex) const;
    // Launches the projectile from the pouch.
    void MakeShot();

    // The pouch's position (H), the release point's (R) and the aim marker's (A).
    Engine::Vector3 PouchPosition() const;
    Engine::Vector3 ReleasePoint() const;
    Engine::Vector3 AimPoint() const;
    bool IsHeld() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Released();
    void StretchBands();
    // The vertical component of the 3D gravity setting.
    float Gravity3D() const;

    Engine::TouchSelectable* subscribed_ = nullptr;
};
