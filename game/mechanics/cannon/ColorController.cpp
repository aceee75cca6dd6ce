/*
 * Relays the layer number held by the bullet on its own object to the objects in a list. The
 * bullet's OnLayerChanged event starts a task, which walks the list and waits a frame after each
 * entry. The number is read again for each entry, so a change midway reaches the entries still to
 * come.
 */
#include "game/mechanics/cannon/ColorController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "game/mechanics/cannon/CannonBulletObject.h"
#include "game/mechanics/cannon/ChangeColorCollision.h"

void ColorController::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ColorController, Engine::Component>("ColorController")
        .Field("colorCollision", &ColorController::colorCollision);
}

void ColorController::OnStart() {
    objectCanon = Engine::Handle<CannonBulletObject>(GetComponent<CannonBulletObject>());
    CannonBulletObject* bullet = objectCanon.Get();
    if (bullet == nullptr) {
        Engine::Log::Error("ColorController needs a CannonBulletObject on its object", Object().Name());
        return;
    }
    bullet->OnLayerChanged.Subscribe(this, &ColorController::Touched);
}

void ColorController::Touched(Engine::SceneObject& /*other*/) {
    StartTask(PassLayer());
}

// One entry per frame, each told the layer the bullet switches to at that moment; entries gone
// meanwhile are skipped.
Engine::Task ColorController::PassLayer() {
    // A copy, because the task lives on over several frames: edits to colorCollision meanwhile
    // neither disturb this loop nor reach it.
    const std::vector<Engine::Handle<ChangeColorCollision>> entries = colorCollision;
    for (const Engine::Handle<ChangeColorCollision>& entry : entries) {
        const CannonBulletObject* bullet = objectCanon.Get();
        ChangeColorCollision* painted = entry.Get();
        if (bullet == nullptr) {
            co_return;
        }
        if (painted != nullptr) {
            painted->Object().CallByName("ChangeLayerCollision",
                                         Engine::Value{bullet->layerOnCollisionIndex});
        }
        // The wait also follows a skipped entry, so a handle whose object is gone still takes up
        // its frame.
        co_await Engine::EndOfFrame();
    }
}
