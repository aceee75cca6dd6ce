/*
 * Measures the main camera's view once at start and builds four box colliders around it. OnStart
 * turns screen corners into world distances, keeps half of each in screenSize, then creates, sizes
 * and places one wall per side in a single loop. The walls are not rebuilt afterwards, so later
 * changes to the screen size or the paddings do not reach them.
 */
#include "game/mechanics/movement/CreateScreenColliders.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Camera.h"

namespace Utility {
namespace {

enum class Side { Top, Bottom, Right, Left };

}  // namespace

void CreateScreenColliders::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CreateScreenColliders, Engine::Component>("CreateScreenColliders")
        .Field("colThickness", &CreateScreenColliders::colThickness)
        .Field("zPosition", &CreateScreenColliders::zPosition)
        .Field("screenSize", &CreateScreenColliders::screenSize)
        .Field("physicsMaterial", &CreateScreenColliders::physicsMaterial)
        .Field("topPadding", &CreateScreenColliders::topPadding)
        .Field("rightPadding", &CreateScreenColliders::rightPadding)
        .Field("leftPadding", &CreateScreenColliders::leftPadding);
}

void CreateScreenColliders::OnStart() {
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (camera == nullptr) {
        Engine::Log::Error("CreateScreenColliders found no camera: no walls are made", Object().Name());
        return;
    }
    const Engine::Vector3 c = camera->GetTransform().Position();
    const Engine::Vector2 screen = Engine::Input::Of(GetWorld()).ScreenSize();
    const Engine::Vector3 origin = camera->ScreenToWorld({0, 0});
    // Both distances start at the same screen corner, so they are the full visible width and
    // height; a view of 5 by 10 units gives {2.5, 5}.
    screenSize = {Engine::Vector3::Distance(origin, camera->ScreenToWorld({screen.x, 0})) / 2.0f,
                  Engine::Vector3::Distance(origin, camera->ScreenToWorld({0, screen.y})) / 2.0f};

    const std::array<std::pair<Side, const char*>, 4> walls{
        {{Side::Top, "Top"}, {Side::Bottom, "Bottom"}, {Side::Right, "Right"}, {Side::Left, "Left"}}};
    for (const auto& [side, key] : walls) {
        Engine::SceneObject& wall = GetWorld().CreateObject(key);
        auto& box = wall.AddComponent<Engine::BoxCollider>();
        // A unit box leaves the wall's size to the local scale alone.
        box.size = {1, 1};
        wall.SetName(std::string(key) + "Collider");
        wall.GetTransform().SetParent(&GetTransform(), false);
        const bool upright = side == Side::Left || side == Side::Right;
        // The side walls are centred on the camera, so topPadding counts twice: half-height 5 and
        // topPadding 0.5 give 2 × 5 + 2 × 0.5 = 11, which just reaches the top wall's inner face
        // at 5.5.
        const Engine::Vector3 scale =
            upright ? Engine::Vector3{colThickness, 2 * screenSize.y + 2 * topPadding, colThickness}
                    : Engine::Vector3{2 * screenSize.x, colThickness, colThickness};
        wall.GetTransform().SetLocalScale(scale);
        if (physicsMaterial) {
            box.SetSharedMaterial(physicsMaterial);
        }
        // Half the wall's thickness is added so that the inner face, not the centre, lies at the
        // edge of the view plus the padding. With half-width 2.5, thickness 1 and rightPadding
        // 0.25 the right wall's centre is 3.25 from the camera and its face 2.75.
        Engine::Vector3 at{c.x, c.y, zPosition};
        switch (side) {
            case Side::Right:
                at.x = c.x + screenSize.x + scale.x / 2 + rightPadding;
                break;
            case Side::Left:
                at.x = c.x - screenSize.x - scale.x / 2 - leftPadding;
                break;
            case Side::Top:
                at.y = c.y + screenSize.y + scale.y / 2 + topPadding;
                break;
            case Side::Bottom:
                at.y = c.y - screenSize.y - scale.y / 2;
                break;
        }
        // This is a world position, so the holder's own place does not shift the wall.
        wall.GetTransform().SetPosition(at);
    }
}

}  // namespace Utility
