#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"

namespace InGame {

// A runner moved by scene controls in four directions: each command runs the body for
// movementDuration seconds from the next frame on (a new command changes the direction and starts
// the run afresh); with autoMove it runs without end and commands only turn it.
class RunnerObjectController : public Engine::Component {
public:
    enum class Direction { none = 0, up = 1, down = 2, left = 3, right = 4 };

    static void RegisterType(Engine::TypeRegistry& registry);

    float speed = 0.6f;
    bool autoMove = false;
    float movementDuration = 1.333f;
    Engine::Handle<Engine::Body2D> targetBody;
    Direction currentDirection = Direction::none;
    bool moving = false;
    // Seconds left of the current command.
    float movingTimer = 0.0f;

    void MoveUp() { MoveInDirection(Direction::up); }
    void MoveRight() { MoveInDirection(Direction::right); }
    void MoveDown() { MoveInDirection(Direction::down); }
    void MoveLeft() { MoveInDirection(Direction::left); }
    void MoveInDirection(Direction direction);

    // The unit vector of a direction; any value that is none of the named ones runs down.
    static Engine::Vector2 VectorOf(Direction direction);

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace InGame
