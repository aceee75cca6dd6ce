/*
 * Keeps a label in step with the wallet through its change event. Each change starts a tween that
 * counts from the number shown to the new balance, and a gain may also start a task that sends
 * coin copies to the counter. Every number goes through Show(), which keeps currentValue and the
 * label equal, so a tween that is cut short leaves the right start for the next one.
 */
#include "game/screens/CoinsText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/screens/MoneyParticle.h"

namespace UI {
namespace {

// The nearest integer, halves to the even neighbour (the default rounding mode), kept in range.
std::int32_t NearestInt(float value) {
    // Both limits fit a double exactly but the upper one does not fit a float, so the clamp is
    // done in double. Without it, a float rounded up to 2^31 would overflow the cast. For halves,
    // 2.5 gives 2 and 3.5 gives 4.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    const double rounded = std::nearbyint(static_cast<double>(value));
    return static_cast<std::int32_t>(std::clamp(rounded, kMin, kMax));
}

}  // namespace

void CoinsText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CoinsText, Engine::Component>("CoinsText")
        .Field("moneyParticleTemplate", &CoinsText::moneyParticleTemplate)
        .Injected("playerWallet", &CoinsText::playerWallet)
        .Method("HandleCoinsChanged", &CoinsText::HandleCoinsChanged)
        .Method("SetText", &CoinsText::SetText);
}

void CoinsText::OnCreate() {
    coinsText = GetComponent<Engine::TextLabel>();
}

void CoinsText::OnStart() {
    Economy::PlayerWallet* wallet = playerWallet.Get();
    if (wallet == nullptr) {
        return;  // the injection has already reported the missing wallet
    }
    wallet->OnCoinsChanged.Subscribe(this, &CoinsText::HandleCoinsChanged);
    // The first balance appears at once, without counting up from 0.
    currentValue = wallet->Coins;
    Show(currentValue);
}

void CoinsText::OnDestroying() {
    if (Economy::PlayerWallet* wallet = playerWallet.Get()) {
        wallet->OnCoinsChanged.Unsubscribe(this, &CoinsText::HandleCoinsChanged);
    }
}

void CoinsText::HandleCoinsChanged(std::int32_t changeAmount) {
    const Economy::PlayerWallet* wallet = playerWallet.Get();
    if (wallet == nullptr) {
        return;
    }
    // The target is the wallet's balance, not the shown number plus changeAmount, so changes that
    // arrive during a count add up correctly. Spending counts down and sends no coins.
    SetText(wallet->Coins);
    // A hidden counter (the store's, while the store is closed) takes the new balance without the
    // flourish: there is nothing on screen for the coins to fly to.
    if (changeAmount > 0 && Object().ActiveInHierarchy()) {
        // Integer division: a gain of 90 sends 2 coins, and one below 45 sends none.
        StartTask(DoParticles(changeAmount / kCoinsPerParticle));
    }
}

void CoinsText::SetText(std::int32_t amount) {
    valueChangeTweener.Stop();  // where it is: the new count starts from the number shown
    valueChangeTweener =
        Engine::TweenSystem::Of(GetWorld())
            .Float(
                Engine::Handle<Engine::Anchored>(this), [this] { return static_cast<float>(currentValue); },
                [this](float value) { Show(NearestInt(value)); }, static_cast<float>(amount), kCountSeconds)
            .SetUnscaled()
            // A float holds balances above 2^24 only approximately: end exact.
            .OnComplete([this, amount] { Show(amount); });
}

void CoinsText::Show(std::int32_t value) {
    currentValue = value;
    if (Engine::TextLabel* label = coinsText.Get()) {
        label->SetText(std::to_string(value));
    }
}

Engine::Task CoinsText::DoParticles(std::int32_t count) {
    Engine::Canvas* canvas = Object().GetComponentInParent<Engine::Canvas>();
    Engine::Random& random = GetWorld().GetRandom();
    // A gain of 900 asks for 20 coins and gets 10.
    const std::int32_t particles = std::min(count, kMaxParticles);
    for (std::int32_t i = 0; i < particles; ++i) {
        // Looked up again for each coin, because the template may have gone during the frame
        // waited between two coins.
        const MoneyParticle* original = moneyParticleTemplate.Get();
        if (original == nullptr) {
            co_return;
        }
        Engine::SceneObject& copy =
            GetWorld().Instantiate(original->Object(), original->GetTransform().Parent(), true);
        // The copy moves under the canvas before it is placed; position, rotation and scale are
        // then set afresh, so none of the template's own remain.
        copy.GetTransform().SetParent(canvas != nullptr ? &canvas->GetTransform() : nullptr, true);
        const auto x = static_cast<float>(random.Range(-kSpread, kSpread));
        const auto y = static_cast<float>(random.Range(-kSpread, kSpread));
        Engine::UiElement::Of(copy).SetAnchoredPosition({x, y});
        copy.GetTransform().SetRotation(static_cast<float>(random.Range(-kTurn, kTurn)));
        copy.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (MoneyParticle* particle = copy.GetComponent<MoneyParticle>()) {
            // The counter's position is read when each coin leaves, so later coins aim at where it
            // stands by then.
            particle->DoMovement(GetTransform().Position());
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace UI
