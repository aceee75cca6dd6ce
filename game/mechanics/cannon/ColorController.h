#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class CannonBulletObject;
class ChangeColorCollision;

// Hands the layer its bullet switches to on to a list of painted objects: each time the bullet
// announces a touch, every entry of the list gets the message "ChangeLayerCollision", one per frame.
class ColorController : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<ChangeColorCollision>> colorCollision;
    // The CannonBulletObject of the same object, found at start.
    Engine::Handle<CannonBulletObject> objectCanon;

protected:
    void OnStart() override;

private:
    void Touched(Engine::SceneObject& other);
    Engine::Task PassLayer();
};
