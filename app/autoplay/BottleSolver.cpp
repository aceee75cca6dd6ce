#include "app/autoplay/BottleSolver.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/autoplay/Finger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/level-flow/answers/CollisionDetection.h"
#include "game/mechanics/flip-the-bottle/BottleObject.h"
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"
#include "game/mechanics/flip-the-bottle/TouchToJump.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::Task;
using InGame::FlipTheBottle::BottleObject;
using InGame::FlipTheBottle::FlipBottleManager;

// Physics steps the prediction looks ahead before it gives up (ten seconds).
constexpr int kHorizonSteps = 600;
// Without a touch by now the bottle lands on its own: the last moment to touch.
constexpr int kLastChanceSteps = 3;

// An angle in degrees brought into (-180, 180].
float Wrapped(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

// What the prediction needs of the level: the bottle's body and spin, the jump's force, how far
// the bottom of the upright bottle is below its middle, and the top of the floor below it.
struct Flight {
    Engine::Body2D* body = nullptr;
    float spin = 0.0f;
    float jump = 0.0f;
    float reach = 0.0f;
    float floorTop = -std::numeric_limits<float>::infinity();
};

float ReachOf(const BottleObject& bottle) {
    const CollisionDetection* area = bottle.winArea.Get();
    if (area == nullptr) {
        return 0.0f;
    }
    float reach = -area->GetTransform().LocalPosition().y;
    if (const auto* box = area->GetComponent<Engine::BoxCollider>()) {
        reach += 0.5f * box->size.y - box->offset.y;
    }
    return reach;
}

// The highest top of a collider tagged "Floor" that spans the bottle's x.
float FloorTopBelow(Engine::World& world, float x) {
    float top = -std::numeric_limits<float>::infinity();
    for (const Engine::Collider* collider : world.FindComponents<Engine::Collider>()) {
        if (collider->Object().Tag() != BottleObject::kFloorTag || !collider->IsActiveAndEnabled()) {
            continue;
        }
        const Engine::Rect bounds = collider->Bounds();
        if (x >= bounds.x && x <= bounds.x + bounds.width) {
            top = std::max(top, bounds.y + bounds.height);
        }
    }
    return top;
}

// Where the bottle lands after a touch made now (or with none): its angle (degrees from upright)
// and the physics steps from now. The touch reaches the jump control in the next frame, whose
// force acts in the step after that; the spin turns the bottle each frame.
struct Landing {
    float angle = 0.0f;
    int steps = 0;
};

std::optional<Landing> Land(const Flight& flight, bool jump) {
    const Engine::Body2D& body = *flight.body;
    Engine::World& world = body.GetWorld();
    const auto step = static_cast<float>(world.GetTime().FixedDeltaTime());
    const float gravity = Engine::PhysicsWorld::Of(world).Settings().Gravity().y * body.gravityScale;
    const float damping = 1.0f / (1.0f + step * std::max(0.0f, body.linearDrag));
    float y = body.Position().y;
    float speed = body.Velocity().y;
    for (int s = 1; s <= kHorizonSteps; ++s) {
        speed += step * gravity + (jump && s == 2 ? flight.jump / body.Mass() * step : 0.0f);
        speed *= damping;
        y += step * speed;
        if (y - flight.reach <= flight.floorTop) {
            return Landing{Wrapped(body.Rotation() + flight.spin * step * static_cast<float>(s - 1)), s};
        }
    }
    return std::nullopt;
}

// A touch of the first finger somewhere clear of the user interface: the jump control hears
// any touch.
std::optional<Engine::Vector2> TouchPoint(Engine::World& world) {
    const Engine::Vector2 screen = Engine::Input::Of(world).ScreenSize();
    Engine::UiSystem& ui = Engine::UiSystem::Of(world);
    for (const float height : {0.12f, 0.3f, 0.5f, 0.06f}) {
        const Engine::Vector2 point{screen.x * 0.5f, screen.y * height};
        if (ui.RaycastAll(point).empty()) {
            return point;
        }
    }
    return std::nullopt;
}

Task Touch(Finger& finger, Engine::Vector2 point) {
    finger.Down(point);
    co_await Engine::NextFrame();
    finger.Up();
    co_await Engine::NextFrame();
}

}  // namespace

float BottleSolver::Aim(std::int32_t attempt) {
    const auto size = static_cast<float>((attempt + 1) / 2) * kAimStep;
    return attempt % 2 == 1 ? size : attempt == 0 ? 0.0f : -size;
}

Task BottleSolver::Solve(Finger& finger, Handle<FlipBottleManager> manager, std::int32_t attempt) {
    const auto decided = [manager] { return !manager || manager->finished; };
    const auto started = [manager] { return !manager || !manager->bottle || manager->bottle->rb; };
    co_await Engine::Until(started);
    if (!manager || !manager->bottle || !manager->bottle->touchManager) {
        co_return;
    }
    const Handle<BottleObject> bottle = manager->bottle;
    const Handle<Engine::Body2D> body = bottle->rb;
    Engine::World& world = manager->GetWorld();
    const auto point = TouchPoint(world);
    if (!point) {
        co_return;
    }
    const float aim = Aim(attempt);
    std::optional<float> before;
    while (!decided() && bottle && body) {
        Flight flight{body.Get(), bottle->rotationAngle, bottle->touchManager->jumpForceY, ReachOf(*bottle),
                      FloorTopBelow(world, body->Position().x)};
        const std::optional<Landing> landing = Land(flight, true);
        const std::optional<Landing> unaided = Land(flight, false);
        const std::optional<float> error =
            landing ? std::optional<float>(Wrapped(landing->angle - aim)) : std::nullopt;
        // The aim is passed between two frames (not across the wrap at 180°), or the bottle is
        // about to land on its own: touch now.
        const bool passed = before && error && std::fabs(*error - *before) < 90.0f &&
                            (*error == 0.0f || (*error > 0.0f) != (*before > 0.0f));
        const bool landingSoon = unaided && unaided->steps <= kLastChanceSteps;
        if (passed || landingSoon) {
            co_await Touch(finger, *point);
            break;
        }
        before = error;
        co_await Engine::NextFrame();
    }
    co_await Engine::Until(decided);
}

}  // namespace Autoplay
