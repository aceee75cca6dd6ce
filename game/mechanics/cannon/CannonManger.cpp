/*
 * Links the Spawner's events to the shot display and to the losing end of the level. OnShoted
 * updates the label, while OnBulletsLacked starts a countdown that ends in SubmitLose.
 */
#include "game/mechanics/cannon/CannonManger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/mechanics/cannon/Spawner.h"

void CannonManger::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CannonManger, Engine::Component>("CannonManger")
        .Field("textBullets", &CannonManger::textBullets)
        .Field("fillAnswer", &CannonManger::fillAnswer)
        .Method("ShowBullets", &CannonManger::ShowBullets)
        .Method("BulletFinished", &CannonManger::BulletFinished)
        .Method("SubmitLose", &CannonManger::SubmitLose);
}

void CannonManger::OnStart() {
    spawner = Engine::Handle<InGame::Spawner>(GetComponent<InGame::Spawner>());
    InGame::Spawner* found = spawner.Get();
    if (found == nullptr) {
        // Without a Spawner nothing is subscribed, so neither the label nor the countdown is
        // driven by shots.
        Engine::Log::Error("CannonManger needs a Spawner on its object", Object().Name());
        return;
    }
    found->OnBulletsLacked.Subscribe(this, &CannonManger::BulletFinished);
    found->OnShoted.Subscribe(this, &CannonManger::ShowBullets);
}

void CannonManger::ShowBullets(std::int32_t count) {
    if (Engine::TextLabel* label = textBullets.Get()) {
        label->SetText(std::to_string(count));
    }
}

void CannonManger::BulletFinished() {
    if (const FillAnswer* answer = fillAnswer.Get()) {
        // The wait is the fill answer's own collision time: with a limit of 2, SubmitLose runs two
        // seconds after the last shot is reported.
        CallByNameLater("SubmitLose", answer->limitTimeColliding);
    } else {
        Engine::Log::Error("CannonManger has no fill answer to give up on", Object().Name());
    }
    if (InGame::Spawner* found = spawner.Get()) {
        // Unsubscribing keeps a later report from scheduling a second SubmitLose.
        found->OnBulletsLacked.Unsubscribe(this, &CannonManger::BulletFinished);
    }
}

void CannonManger::SubmitLose() {
    FillAnswer* answer = fillAnswer.Get();
    // The zones are judged at the end of the wait, so a last bullet can still save the level.
    if (answer != nullptr && !answer->allColliding) {
        answer->SubmitAnswer(false);
    }
}
