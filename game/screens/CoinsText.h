#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiFwd.h"

namespace Economy {
class PlayerWallet;
}

namespace UI {

class MoneyParticle;

// The coin counter: shows the wallet's balance and counts smoothly to each new balance; a gain
// also sends coins flying from scattered points of the screen to the counter, one per frame. It
// follows the wallet's change event; nothing calls it directly. Both animations run on unscaled
// time, so they go on while the game is paused (time scale 0).
class CoinsText : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kCountSeconds = 1.5;
    static constexpr std::int32_t kCoinsPerParticle = 45;
    static constexpr std::int32_t kMaxParticles = 10;
    // Particles start at a whole-unit offset in [-kSpread, kSpread) on each axis and a whole-degree
    // rotation in [-kTurn, kTurn).
    static constexpr std::int32_t kSpread = 200;
    static constexpr std::int32_t kTurn = 180;

    Engine::Handle<Engine::TextLabel> coinsText;
    Engine::Handle<MoneyParticle> moneyParticleTemplate;
    Engine::Handle<Economy::PlayerWallet> playerWallet;

    void HandleCoinsChanged(std::int32_t changeAmount);
    // Counts the shown number from where it stands to `amount`.
    void SetText(std::int32_t amount);
    Engine::Task DoParticles(std::int32_t count);

    std::int32_t CurrentValue() const { return currentValue; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroying() override;

private:
    void Show(std::int32_t value);

    Engine::TweenHandle valueChangeTweener;
    std::int32_t currentValue = 0;
};

}  // namespace UI
