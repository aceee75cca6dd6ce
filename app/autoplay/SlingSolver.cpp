// The sling solver: candidate pulls ranked by the level's own preview, then thrown one by one.
//
// Sections:
//   preview   the path each preview draws for a pull
//   ranking   the grid of pulls, nearest to the area first, paths through solid things last
//   throwing  a pull by the finger, and the wait for the ball to come back
#include "app/autoplay/SlingSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/answers/PuzzleAnswer.h"
#include "game/mechanics/sling/BasketballNet.h"
#include "game/mechanics/sling/ProjectileTrajectory.h"
#include "game/mechanics/sling/SlingLine.h"
#include "game/mechanics/sling/SlingShot.h"
#include "game/mechanics/sling/TrajectoryBasketball.h"

namespace Autoplay {
namespace {

using Engine::Vector2;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kFlightTime = 3.0f;
// The previews' speed factor.
constexpr float kPreviewSpeed = 2.5f;
constexpr float kPullTime = 0.5f;
constexpr double kAimTime = 0.4;

// ---- preview ----

// A throw by a preview's numbers: its speed and the gravity it falls under. The dotted arc starts at
// the release point and the sling dots a little ahead of the pouch, but the ball leaves from the
// pouch, so every flight starts there.
struct Flight {
    Vector2 start;
    Vector2 velocity;
    float gravity;
};

Vector2 Flat(Engine::Vector3 v) {
    return {v.x, v.y};
}

template <typename Preview>
bool HasPreview(Engine::World& world, const SlingShot& sling, Engine::Handle<SlingShot> Preview::*field) {
    const auto previews = world.FindComponents<Preview>();
    return std::any_of(previews.begin(), previews.end(),
                       [&](const Preview* preview) { return (preview->*field).Get() == &sling; });
}

Flight PreviewFlight(Engine::World& world, const SlingShot& sling, Vector2 pull) {
    const Engine::PhysicsSettings& settings = Engine::PhysicsWorld::Of(world).Settings();
    const Vector2 pouch = Flat(sling.ReleasePoint()) + pull;
    const float length = pull.Length();
    const Vector2 direction = length > 0 ? -pull / length : Vector2{};
    if (HasPreview(world, sling, &ProjectileTrajectory::Slingshot)) {
        return {pouch, direction * (length * kPreviewSpeed), settings.Gravity3D().y};
    }
    if (HasPreview(world, sling, &TrajectoryBasketball::sling)) {
        return {pouch, direction * (length * sling.Power), settings.Gravity().y};
    }
    if (HasPreview(world, sling, &SlingLine::sling)) {
        return {pouch, direction * (length * kPreviewSpeed), settings.Gravity().y};
    }
    // Without a preview: the launch itself.
    const Engine::SceneObject* ball = sling.ProjectileObject.Get();
    const Engine::Body2D* body = ball != nullptr ? ball->GetComponent<Engine::Body2D>() : nullptr;
    const float mass = body != nullptr && body->mass > 0 ? body->mass : 1.0f;
    return {pouch, direction * (length * sling.Power / mass), settings.Gravity().y};
}

// ---- ranking ----

struct Candidate {
    Vector2 pull;
    float miss;
};

// Whether a ball of that radius there touches something solid other than the sling's own parts.
bool Blocked(Engine::PhysicsWorld& physics, const SlingShot& sling, Vector2 at, float radius) {
    for (const Engine::Collider* collider : physics.OverlapCircle(at, radius)) {
        const Engine::Transform& transform = collider->Object().GetTransform();
        if (!collider->isTrigger && !transform.IsChildOf(sling.GetTransform())) {
            return true;
        }
    }
    return false;
}

// Whether the pouch there overlaps anything but the sling's own parts: a ball let go there would
// start inside it.
bool Crowded(Engine::PhysicsWorld& physics, const SlingShot& sling, Vector2 at, float radius) {
    const auto near = physics.OverlapCircle(at, radius);
    return std::any_of(near.begin(), near.end(), [&](const Engine::Collider* collider) {
        return !collider->Object().GetTransform().IsChildOf(sling.GetTransform());
    });
}

// How near the previewed path comes to the area before it meets anything solid; a target above
// the start counts only on the way down (a ball drops into a hoop).
float Miss(Engine::World& world, const SlingShot& sling, Vector2 pull, Vector2 area, float radius) {
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(world);
    const Flight flight = PreviewFlight(world, sling, pull);
    const bool dropIn = area.y > flight.start.y + 0.5f;
    float nearest = std::numeric_limits<float>::max();
    for (float t = kStep; t <= kFlightTime; t += kStep) {
        const Vector2 at{flight.start.x + flight.velocity.x * t,
                         flight.start.y + flight.velocity.y * t + flight.gravity * 0.5f * t * t};
        if (Blocked(physics, sling, at, radius)) {
            break;
        }
        const bool falling = flight.velocity.y + flight.gravity * t < 0;
        if (!dropIn || falling) {
            nearest = std::min(nearest, (at - area).Length());
        }
    }
    return nearest;
}

float BallRadius(const SlingShot& sling) {
    const Engine::SceneObject* ball = sling.ProjectileObject.Get();
    const auto* circle = ball != nullptr ? ball->GetComponent<Engine::CircleCollider>() : nullptr;
    return circle != nullptr ? circle->radius * ball->GetTransform().LossyScale().x * 0.9f : 0.2f;
}

std::vector<Candidate> Rank(Engine::World& world, const Finger& finger, const SlingShot& sling,
                            Vector2 area) {
    const Vector2 release = Flat(sling.ReleasePoint());
    const Vector2 screen = Engine::Input::Of(world).ScreenSize();
    const float radius = BallRadius(sling);
    std::vector<Candidate> candidates;
    for (int d = 0; d < SlingSolver::kDirections; ++d) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(d) / SlingSolver::kDirections;
        for (int l = 1; l <= SlingSolver::kLengths; ++l) {
            const float length = sling.maxDistance * static_cast<float>(l) / SlingSolver::kLengths;
            const Vector2 pull{std::cos(angle) * length, std::sin(angle) * length};
            const auto at = finger.ScreenOf({release.x + pull.x, release.y + pull.y, 0});
            if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y ||
                Crowded(Engine::PhysicsWorld::Of(world), sling, release + pull, radius)) {
                continue;  // a finger cannot pull there, or the ball would start inside something
            }
            candidates.push_back({pull, Miss(world, sling, pull, area, radius)});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.miss < b.miss; });
    return candidates;
}

// ---- throwing ----

Engine::SceneObject* Pouch(const SlingShot& sling) {
    return sling.DragHandle ? &sling.DragHandle->Object() : nullptr;
}

// The ball sits in the pouch and the pouch can be picked up.
bool Loaded(const SlingShot& sling) {
    const Engine::SceneObject* pouch = Pouch(sling);
    return pouch != nullptr && pouch->GetTransform().ChildCount() > 0 &&
           sling.DragHandle->IsActiveAndEnabled() && !sling.IsHeld();
}

Engine::Task Pull(Finger& finger, Engine::Handle<SlingShot> sling, Vector2 pull) {
    co_await Engine::Delay(Finger::kLookTime);
    Engine::SceneObject* pouch = sling ? Pouch(*sling) : nullptr;
    const auto press = pouch != nullptr ? finger.PressPointOf(*pouch) : std::nullopt;
    const auto from = pouch != nullptr ? finger.ScreenOf(pouch->GetTransform().Position()) : std::nullopt;
    if (!press || !from) {
        co_return;
    }
    const Vector2 release = Flat(sling->ReleasePoint());
    const auto to = finger.ScreenOf({release.x + pull.x, release.y + pull.y, 0});
    if (!to) {
        co_return;
    }
    finger.Down(*press);
    co_await Engine::NextFrame();
    co_await finger.Glide(*to + (*press - *from), kPullTime);
    co_await Engine::Delay(kAimTime);  // the preview shows the throw
    finger.Up();
    co_await Engine::NextFrame();
}

}  // namespace

bool SlingSolver::Handles(Engine::World& world) {
    return world.FindComponent<SlingShot>() != nullptr;
}

Engine::Task SlingSolver::Solve(Finger& finger, Engine::Handle<MiniGameManager> manager, int attempt) {
    Engine::World& world = manager->GetWorld();
    const Engine::Handle<SlingShot> sling(world.FindComponent<SlingShot>());
    const Engine::Handle<PuzzleAnswer> answer = LevelState::CurrentAnswer(manager);
    const Engine::SceneObject* area = answer ? LevelState::AreaOf(*answer) : nullptr;
    if (!sling || area == nullptr) {
        Engine::Log::Error("autoplay: a sling level without a sling or an area to throw at",
                           world.ActiveSceneName());
        co_return;
    }
    const std::vector<Candidate> candidates =
        Rank(world, finger, *sling, Flat(area->GetTransform().Position()));
    if (candidates.empty()) {
        co_return;
    }
    const bool catches = sling->Object().GetComponent<BasketballNet>() != nullptr;
    for (int shot = 0; shot < kShots && !LevelState::Decided(manager) && sling; ++shot) {
        if (shot > 0) {
            Engine::Log::Info("autoplay: the throw missed; the next pull",
                              world.ActiveSceneName() + " shot " + std::to_string(shot + 1));
        }
        const auto index = static_cast<std::size_t>(attempt + shot) % candidates.size();
        co_await Pull(finger, sling, candidates[index].pull);
        if (!catches) {
            co_return;  // one throw: the level decides, or its reload brings the next attempt
        }
        const double thrown = world.GetTime().GameTime();
        const auto back = [&world, manager, sling, thrown] {
            return LevelState::Decided(manager) || !sling || Loaded(*sling) ||
                   world.GetTime().GameTime() - thrown > kReturnTime;
        };
        co_await Engine::Until(back);
        if (!sling || !Loaded(*sling)) {
            co_return;
        }
    }
}

}  // namespace Autoplay
