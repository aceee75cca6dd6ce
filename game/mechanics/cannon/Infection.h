#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"

class CannonBulletObject;

// A contagion carried by a bullet: an infected bullet hands everything it touches its target layer,
// its infection and its colour, and they pass them on in turn.
class Infection : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The CannonBulletObject of the same object, found when created.
    Engine::Handle<CannonBulletObject> objBullet;
    bool infected = false;
    Engine::Color colorInfection = Engine::Color::White();

    // The receiver of the message "InfectPartner".
    void InfectPartner() { infected = true; }
    void Infect(Engine::SceneObject& other);

protected:
    void OnCreate() override;
};
