#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"

// A fired object that reacts to what it touches: a touch with an object on one of the detection
// layers switches its own physics layer to layerOnCollisionIndex timeDelay seconds later. A solid
// touch also announces the other object (on every physics step of the contact), which the
// contagion and the colour controller hear; a trigger touch drops the object's bounce material.
class CannonBulletObject : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // One bit per physics layer; layer 1 only by default.
    std::uint32_t detectionLayer = 2;
    // The layer the object switches to.
    std::int32_t layerOnCollisionIndex = 0;
    // Solid contacts are ignored.
    bool useTriggerDetection = false;
    float timeDelay = 0.0f;
    Engine::Event<Engine::SceneObject&> OnLayerChanged;
    // The last object touched.
    Engine::Handle<Engine::SceneObject> lastOneCollition;

    // Switches the object's own layer to layerOnCollisionIndex.
    void ChangeLayer();
    // The receiver of the message "ChangeLayerCollision": the layer to switch to from now on.
    void ChangeLayerCollision(std::int32_t layerIndex);

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

private:
    void Touched(const Engine::Collision& collision);
    bool Detects(const Engine::SceneObject& other) const;
};
