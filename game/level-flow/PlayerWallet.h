#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"

namespace Economy {

// The player's coin balance, kept in the stored settings under "Coins" so that it survives
// restarts. Every change is stored first and then announced with its signed amount.
class PlayerWallet final : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view COINS_ID = "Coins";

    Engine::Event<std::int32_t> OnCoinsChanged;
    // Plain property: writing neither stores nor announces.
    std::int32_t Coins = 0;

    // The balance saturates at the int32 limits; the event carries the amount asked for.
    void AddCoins(std::int32_t amount);
    // Refuses (false, nothing changes) a negative amount or more than the balance.
    bool SpendCoins(std::int32_t amount);
    void SaveData();
    void LoadData();

protected:
    void OnCreate() override { LoadData(); }
};

}  // namespace Economy
