#include "game/mechanics/cannon/Spawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/physics/Body2D.h"

namespace InGame {
namespace {

// How far from the spawner, along x, a shot may leave.
constexpr float kSpread = 0.3f;

}  // namespace

void Spawner::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Spawner, Engine::Component>("Spawner")
        .Field("template", &Spawner::template_)
        .Field("countCopies", &Spawner::countCopies)
        .Field("delayBetwenSpawn", &Spawner::delayBetwenSpawn)
        .Field("initForce", &Spawner::initForce)
        .Field("useRandomInitForce", &Spawner::useRandomInitForce)
        .Field("tapped", &Spawner::tapped)
        .Field("indexCurrentCorn", &Spawner::indexCurrentCorn)
        .Method("Tap", &Spawner::Tap)
        .Method("EndTap", &Spawner::EndTap);
}

void Spawner::OnStart() {
    OnShoted.Raise(countCopies - indexCurrentCorn);
    Engine::SceneObject& holder = GetWorld().CreateObject("TranformPopCorn");
    parent = Engine::Handle<Engine::SceneObject>(&holder);
    Engine::SceneObject* original = template_.Get();
    if (original == nullptr) {
        Engine::Log::Error("Spawner has no template to copy: it fires nothing", Object().Name());
        return;
    }
    for (std::int32_t i = 0; i < countCopies; ++i) {
        Engine::SceneObject& copy = GetWorld().Instantiate(*original, &holder.GetTransform(), false);
        popCorns.emplace_back(&copy);
    }
    original->SetActive(false);
}

// One firing task at a time: a press while it waits between shots lets it go on with the next
// copy. A second task would start from the same count and fire copies twice. A task stopped with
// its object no longer runs, so a press after that starts a new one.
void Spawner::Tap() {
    tapped = true;
    if (!firing_.IsRunning()) {
        firing_ = StartTask(Fire());
    }
}

void Spawner::EndTap() {
    tapped = false;
}

Engine::Task Spawner::Fire() {
    std::int32_t i = indexCurrentCorn;
    while (i < countCopies && tapped) {
        const auto index = static_cast<std::size_t>(i);
        if (Engine::SceneObject* copy = index < popCorns.size() ? popCorns[index].Get() : nullptr) {
            Shoot(*copy);
        }
        i += 1;
        indexCurrentCorn = i;
        OnShoted.Raise(countCopies - i);
        co_await Engine::Delay(delayBetwenSpawn);
    }
    if (indexCurrentCorn >= countCopies) {
        OnBulletsLacked.Raise();
    }
}

void Spawner::Shoot(Engine::SceneObject& copy) {
    Engine::Random& random = GetWorld().GetRandom();
    copy.SetActive(true);
    const float offset = random.Range(-kSpread, kSpread);
    copy.GetTransform().SetPosition(GetTransform().Position() + Engine::Vector3{offset, 0.0f, 0.0f});
    const Engine::Vector2 impulse =
        useRandomInitForce ? Engine::Vector2{random.Range(-3.0f, 3.0f), random.Range(0.0f, 5.0f)} : initForce;
    if (auto* body = copy.GetComponent<Engine::Body2D>()) {
        body->AddForce(impulse, Engine::ForceMode::Impulse);
    } else {
        Engine::Log::Error("Spawner: a copy has no 2D body to push", copy.Name());
    }
}

}  // namespace InGame
