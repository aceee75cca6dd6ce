/*
 * Drives a body at a constant speed in one of four directions. A command only writes
 * currentDirection and movingTimer; OnFrame turns the state into a velocity, then counts the timer
 * down and decides moving for the next frame. The velocity is written every frame, as zero when
 * idle, so a push from elsewhere does not last.
 */
#include "game/mechanics/movement/RunnerObjectController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"

namespace InGame {

void RunnerObjectController::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<Direction>::Set({{Direction::none, "none"},
                                       {Direction::up, "up"},
                                       {Direction::down, "down"},
                                       {Direction::left, "left"},
                                       {Direction::right, "right"}});
    registry.Register<RunnerObjectController, Engine::Component>("RunnerObjectController")
        .Field("speed", &RunnerObjectController::speed)
        .Field("autoMove", &RunnerObjectController::autoMove)
        .Field("movementDuration", &RunnerObjectController::movementDuration)
        .Field("targetBody", &RunnerObjectController::targetBody)
        .Field("currentDirection", &RunnerObjectController::currentDirection)
        .Field("moving", &RunnerObjectController::moving)
        .Field("movingTimer", &RunnerObjectController::movingTimer)
        .Method("MoveUp", &RunnerObjectController::MoveUp)
        .Method("MoveRight", &RunnerObjectController::MoveRight)
        .Method("MoveDown", &RunnerObjectController::MoveDown)
        .Method("MoveLeft", &RunnerObjectController::MoveLeft)
        .Method("MoveInDirection", &RunnerObjectController::MoveInDirection);
}

Engine::Vector2 RunnerObjectController::VectorOf(Direction direction) {
    switch (direction) {
        case Direction::none:
            return {0, 0};
        case Direction::up:
            return {0, 1};
        case Direction::left:
            return {-1, 0};
        case Direction::right:
            return {1, 0};
        // Leaves the switch for the return below, which also catches values outside the enum, such
        // as 7 or -1 from a call by name.
        case Direction::down:
            break;
    }
    return {0, -1};
}

void RunnerObjectController::MoveInDirection(Direction direction) {
    currentDirection = direction;
    movingTimer = movementDuration;
}

void RunnerObjectController::OnStart() {
    // With autoMove on, OnFrame never clears this again.
    moving = autoMove;
    if (!targetBody) {
        Engine::Log::Error("RunnerObjectController has no body to move (targetBody)", Object().Name());
    }
}

// The velocity follows the state of the frame before, so a command moves the body from the next
// frame on.
void RunnerObjectController::OnFrame() {
    if (Engine::Body2D* body = targetBody.Get()) {
        body->SetVelocity(moving ? VectorOf(currentDirection) * speed : Engine::Vector2{});
    }
    // While idle the timer goes on falling below zero, which has no effect on the next run because
    // MoveInDirection overwrites it.
    if (!autoMove) {
        movingTimer -= static_cast<float>(GetWorld().GetTime().DeltaTime());
        moving = movingTimer > 0.0f;
    }
}

}  // namespace InGame
