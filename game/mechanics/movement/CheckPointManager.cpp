/*
 * Listens to one trigger area and, when the chosen object enters it, moves that object to the
 * return place and stills its body. The subscription is made in OnActivate and ended in
 * OnDeactivate, with subscribed_ remembering the area it was made on. Entered does the filtering
 * and the move.
 */
#include "game/mechanics/movement/CheckPointManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "game/level-flow/answers/TriggerDetector.h"

void CheckPointManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CheckPointManager, Engine::Component>("CheckPointManager")
        .Field("triggerDetector", &CheckPointManager::triggerDetector)
        .Field("objectReturn", &CheckPointManager::objectReturn)
        .Field("placeToReturn", &CheckPointManager::placeToReturn);
}

// Subscribed while enabled, once: enabling it again does not put the object back twice.
void CheckPointManager::OnActivate() {
    subscribed_ = triggerDetector.Get();
    if (subscribed_ == nullptr) {
        Engine::Log::Error("CheckPointManager has no area (triggerDetector)", Object().Name());
        return;
    }
    subscribed_->OnTriggerEntered.Subscribe(this, &CheckPointManager::Entered);
}

void CheckPointManager::OnDeactivate() {
    // The stored pointer is only compared, never dereferenced; the call goes through the pointer
    // the handle gives now.
    if (TriggerDetector* area = triggerDetector.Get(); area != nullptr && area == subscribed_) {
        area->OnTriggerEntered.Unsubscribe(this, &CheckPointManager::Entered);
    }
    subscribed_ = nullptr;
}

void CheckPointManager::Entered(TriggerDetector& /*area*/, Engine::Collider& other) {
    Engine::SceneObject* object = objectReturn.Get();
    Engine::SceneObject* place = placeToReturn.Get();
    const Engine::Body2D* otherBody = other.Body();
    // The collider may sit on the object itself or on another object that is part of its body;
    // both count. An empty objectReturn matches nothing.
    const bool isObject = object != nullptr && (&other.Object() == object ||
                                                (otherBody != nullptr && &otherBody->Object() == object));
    if (!isObject || place == nullptr) {
        return;
    }
    object->GetTransform().SetPosition(place->GetTransform().Position());
    object->GetTransform().SetParent(&place->GetTransform());
    // An object without a 2D body is still moved and parented. With one, leftover gravity or speed
    // would carry it off the place again.
    if (auto* body = object->GetComponent<Engine::Body2D>()) {
        body->SetGravityScale(0.0f);
        body->SetVelocity({0, 0});
    }
}
