/*
 * Previews a throw by laying out a fixed set of copied dots. They are built once at start, and
 * from then on each frame either hides them or moves them using the speed, range and height that
 * SlingShot computes. A dot's index in PointsList is also its step along the arc, so the list's
 * order matters.
 */
#include "game/mechanics/sling/ProjectileTrajectory.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/mechanics/sling/SlingShot.h"

namespace {

// The steepest throw that still shows an arc.
constexpr float kSteepestAngle = 89.9f;

}  // namespace

void ProjectileTrajectory::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ProjectileTrajectory, Engine::Component>("ProjectileTrajectory")
        .Field("Slingshot", &ProjectileTrajectory::Slingshot)
        .Field("PointTemplate", &ProjectileTrajectory::PointTemplate)
        .Field("PointNumber", &ProjectileTrajectory::PointNumber)
        .Field("InitialPointSize", &ProjectileTrajectory::InitialPointSize)
        .Field("PointsList", &ProjectileTrajectory::PointsList);
}

void ProjectileTrajectory::OnStart() {
    const Engine::SceneObject* dot = PointTemplate.Get();
    if (dot == nullptr) {
        Engine::Log::Error("ProjectileTrajectory has no dot to copy: no arc is shown", Object().Name());
        return;
    }
    const Engine::Vector3 here = GetTransform().Position();
    for (std::int32_t i = 1; i <= PointNumber; ++i) {
        Engine::SceneObject& copy = GetWorld().Instantiate(*dot);
        // The size shrinks towards half of InitialPointSize without reaching it. With 0.5, the
        // first dot is 0.5 + 0.25 = 0.75, the second 0.25 + 0.25 = 0.5 and the fifth 0.1 + 0.25 =
        // 0.35.
        const float size = InitialPointSize / static_cast<float>(i) + InitialPointSize * 0.5f;
        Engine::Transform& transform = copy.GetTransform();
        transform.SetPosition(here);
        transform.SetRotation(0.0f);
        transform.SetLocalScale({size, size, size});
        transform.SetParent(&GetTransform());
        PointsList.emplace_back(&copy);
    }
}

void ProjectileTrajectory::OnFrame() {
    const SlingShot* sling = Slingshot.Get();
    if (sling == nullptr || !Engine::Input::Of(GetWorld()).PointerHeld()) {
        Hide();
        return;
    }
    const float angle = sling->GetAngle();
    // Level, downward and leftward throws fail this test. The upper limit also keeps the cosine
    // that GetHeight divides by away from zero, and the negated form rejects a NaN angle too.
    if (!(angle > 0.0f && angle <= kSteepestAngle)) {
        Hide();
        return;
    }
    const Engine::Vector3 release = sling->ReleasePoint();
    const float speed = sling->GetVelocity();
    const float range = sling->GetDistance(speed);
    for (std::size_t k = 0; k < PointsList.size(); ++k) {
        Engine::SceneObject* point = PointsList[k].Get();
        if (point == nullptr) {
            continue;
        }
        const auto index = static_cast<int>(k);
        // The range is cut into PointNumber steps counted from 0, so the last dot built stops one
        // step short of the landing point. With a range of 5 and 10 dots, they sit at 0, 0.5 and
        // so on up to 4.5 from the release point.
        _updatedPosition = {release.x + range / static_cast<float>(PointNumber) * static_cast<float>(index),
                            release.y + sling->GetHeight(speed, PointNumber, index), 0.0f};
        point->GetTransform().SetPosition(_updatedPosition);
        point->SetActive(true);
    }
}

void ProjectileTrajectory::Hide() {
    for (const Engine::Handle<Engine::SceneObject>& point : PointsList) {
        if (Engine::SceneObject* dot = point.Get()) {
            dot->SetActive(false);
        }
    }
}
