#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"

namespace InGame {

// A cannon or a popcorn pot: a limited number of copies of a physical object, fired one every
// delayBetwenSpawn seconds while the fire control is held. Letting go stops the firing after the
// current interval; holding again goes on with the next copy. Every shot announces the shots left.
class Spawner : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The object copied for every shot (it has a 2D body).
    Engine::Handle<Engine::SceneObject> template_;
    std::int32_t countCopies = 1;
    float delayBetwenSpawn = 0.1f;
    Engine::Vector2 initForce{};
    // Each impulse drawn at random (x in [-3, 3], y in [0, 5]) instead of initForce.
    bool useRandomInitForce = false;
    // The fire control is held.
    bool tapped = false;
    // Shots fired.
    std::int32_t indexCurrentCorn = 0;
    // The copies, inactive until fired; built at start.
    std::vector<Engine::Handle<Engine::SceneObject>> popCorns;
    // The holder of the copies, "TranformPopCorn".
    Engine::Handle<Engine::SceneObject> parent;
    // The last shot has been fired and the firing has ended.
    Engine::Event<> OnBulletsLacked;
    // Shots left.
    Engine::Event<std::int32_t> OnShoted;

    void Tap();
    void EndTap();
    // Whether a firing task is running now.
    bool IsFiring() const { return firing_.IsRunning(); }

protected:
    void OnStart() override;

private:
    Engine::Task Fire();
    void Shoot(Engine::SceneObject& copy);

    Engine::TaskHandle firing_;
};

}  // namespace InGame
