/*
 * Turns touches into a delayed change of the object's own physics layer. Trigger and solid touches
 * take separate paths, but both filter by detection layer, remember the other object and schedule
 * ChangeLayer by name; only the solid path raises OnLayerChanged.
 */
#include "game/mechanics/cannon/CannonBulletObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"

void CannonBulletObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CannonBulletObject, Engine::Component>("CannonBulletObject")
        .Field("detectionLayer", &CannonBulletObject::detectionLayer)
        .Field("layerOnCollisionIndex", &CannonBulletObject::layerOnCollisionIndex)
        .Field("useTriggerDetection", &CannonBulletObject::useTriggerDetection)
        .Field("timeDelay", &CannonBulletObject::timeDelay)
        .Field("lastOneCollition", &CannonBulletObject::lastOneCollition)
        .Method("ChangeLayer", &CannonBulletObject::ChangeLayer)
        .Method("ChangeLayerCollision", &CannonBulletObject::ChangeLayerCollision);
}

bool CannonBulletObject::Detects(const Engine::SceneObject& other) const {
    // With the default mask 2, binary 10, an object on layer 1 passes and one on layer 0 does not.
    return Engine::LayerMask::Contains(detectionLayer, other.Layer());
}

void CannonBulletObject::ChangeLayer() {
    Object().SetLayer(layerOnCollisionIndex);
}

void CannonBulletObject::ChangeLayerCollision(std::int32_t layerIndex) {
    // ChangeLayer reads this value when it runs, so a change made during the delay also applies to
    // a switch already scheduled.
    layerOnCollisionIndex = layerIndex;
}

// Whatever useTriggerDetection says; no announcement.
void CannonBulletObject::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& touched = other.Object();
    if (!Detects(touched)) {
        return;
    }
    lastOneCollition = Engine::Handle<Engine::SceneObject>(&touched);
    if (auto* own = GetComponent<Engine::Collider>()) {
        own->SetSharedMaterial(nullptr);
    }
    CallByNameLater("ChangeLayer", timeDelay);
}

void CannonBulletObject::OnCollisionEnter(const Engine::Collision& collision) {
    Touched(collision);
}

void CannonBulletObject::OnCollisionStay(const Engine::Collision& collision) {
    // Running the test again during contact catches an object whose layer starts to match only
    // later.
    Touched(collision);
}

void CannonBulletObject::Touched(const Engine::Collision& collision) {
    if (useTriggerDetection || collision.object == nullptr || !Detects(*collision.object)) {
        return;
    }
    Engine::SceneObject& touched = *collision.object;
    lastOneCollition = Engine::Handle<Engine::SceneObject>(&touched);
    CallByNameLater("ChangeLayer", timeDelay);
    // Raised at the touch, not at the switch: with a timeDelay of 0.5, listeners hear it half a
    // second earlier.
    OnLayerChanged.Raise(touched);
}
