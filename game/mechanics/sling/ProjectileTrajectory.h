#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector3.h"

class SlingShot;

// The dotted arc of a sling throw: while the player holds the pointer and aims up and to the right,
// its dots lie on the parabola of the throw (under the 3D gravity setting), the first and largest
// at the release point, spread evenly over the throw's range. Otherwise the dots are hidden.
class ProjectileTrajectory : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<SlingShot> Slingshot;
    // Copied for each dot.
    Engine::Handle<Engine::SceneObject> PointTemplate;
    std::int32_t PointNumber = 0;
    float InitialPointSize = 0.5f;
    // The dots, built at start, largest first.
    std::vector<Engine::Handle<Engine::SceneObject>> PointsList;
    Engine::Vector3 _updatedPosition{};

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Hide();
};
