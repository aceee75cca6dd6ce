/*
 * Spreads a state from a bullet to what it touches, through messages by name. OnCreate ties Infect
 * to the bullet's OnLayerChanged event, and Infect sends the touched object the layer, the
 * infection and the colour. An Infection over there then has its flag set and sends the same
 * messages at its own bullet's next announcement.
 */
#include "game/mechanics/cannon/Infection.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/cannon/CannonBulletObject.h"

void Infection::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Infection, Engine::Component>("Infection")
        .Field("infected", &Infection::infected)
        .Field("colorInfection", &Infection::colorInfection)
        .Method("InfectPartner", &Infection::InfectPartner);
}

void Infection::OnCreate() {
    objBullet = Engine::Handle<CannonBulletObject>(GetComponent<CannonBulletObject>());
    CannonBulletObject* bullet = objBullet.Get();
    if (bullet == nullptr) {
        Engine::Log::Error("Infection needs a CannonBulletObject on its object: it never spreads",
                           Object().Name());
        return;
    }
    bullet->OnLayerChanged.Subscribe(this, &Infection::Infect);
}

// The layer and the infection need a receiver on the other object; the colour does not.
void Infection::Infect(Engine::SceneObject& other) {
    const CannonBulletObject* bullet = objBullet.Get();
    // A healthy bullet is subscribed too, so the flag is tested at each touch and InfectPartner
    // takes effect without a new subscription.
    if (!infected || bullet == nullptr) {
        return;
    }
    other.CallByName("ChangeLayerCollision", Engine::Value{bullet->layerOnCollisionIndex}, true);
    other.CallByName("InfectPartner", {}, true);
    other.CallByName("ChangeSpriteColor", Engine::Value{colorInfection}, false);
}
