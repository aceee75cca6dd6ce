/*
 * Changes a coin balance and mirrors it into the world's settings. Adding and spending follow the
 * same path, so a listener of OnCoinsChanged that reads the settings already finds the new
 * balance.
 */
#include "game/level-flow/PlayerWallet.h"

#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/Settings.h"

namespace Economy {
namespace {

std::int32_t SaturatedSum(std::int32_t balance, std::int32_t amount) {
    // Added in 64 bits, where two int32 values cannot overflow: 2147483000 + 1000 gives
    // 2147484000, which is then cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace

void PlayerWallet::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PlayerWallet, Engine::Component>("PlayerWallet")
        .Method("AddCoins", &PlayerWallet::AddCoins)
        .Method("SpendCoins", &PlayerWallet::SpendCoins);
}

void PlayerWallet::AddCoins(std::int32_t amount) {
    Coins = SaturatedSum(Coins, amount);
    SaveData();
    OnCoinsChanged.Raise(amount);
}

bool PlayerWallet::SpendCoins(std::int32_t amount) {
    // Refusing negative amounts keeps spending from adding coins and keeps both the subtraction
    // and -amount within range.
    if (amount < 0 || Coins < amount) {
        return false;
    }
    Coins -= amount;
    SaveData();
    OnCoinsChanged.Raise(-amount);
    return true;
}

void PlayerWallet::SaveData() {
    GetWorld().GetSettings().SetInt(std::string(COINS_ID), Coins);
}

void PlayerWallet::LoadData() {
    Coins = GetWorld().GetSettings().GetInt(std::string(COINS_ID), 0);
    // Here the event carries the whole balance, not a difference.
    OnCoinsChanged.Raise(Coins);
}

}  // namespace Economy
