/*
 * Checks a coin wallet that keeps its balance in the world's settings under "Coins" and announces
 * changes as signed amounts. The fixture makes wallets in one world and collects the announced
 * amounts, so a test can compare balance, stored value and event. Refused spending must leave the
 * three untouched, and sums beyond the 32-bit range must stop at its ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/PlayerWallet.h"

namespace {

using ::testing::ElementsAre;

class PlayerWalletTest : public ::testing::Test {
protected:
    // A second call stands for a restart: the new wallet shares the settings with the first and
    // takes its balance from them.
    Economy::PlayerWallet& NewWallet() {
        auto& wallet = test.GetWorld().CreateObject("Wallet").AddComponent<Economy::PlayerWallet>();
        wallet.OnCoinsChanged.Subscribe([this](std::int32_t amount) { changes.push_back(amount); });
        return wallet;
    }

    std::vector<std::int32_t> changes;
    Engine::Testing::TestWorld test;
};

TEST_F(PlayerWalletTest, AFirstLaunchStartsAtZeroAndGainsSurviveARestart) {
    auto& wallet = NewWallet();
    EXPECT_EQ(wallet.Coins, 0);
    wallet.AddCoins(300);
    EXPECT_THAT(changes, ElementsAre(300));
    EXPECT_EQ(test.GetWorld().GetSettings().GetInt("Coins"), 300);
    auto& later = NewWallet();
    EXPECT_EQ(later.Coins, 300);
}

TEST_F(PlayerWalletTest, SpendingRefusesNegativeAmountsAndMoreThanTheBalance) {
    // Stored before the wallet is made, because the wallet picks up its balance on creation.
    test.GetWorld().GetSettings().SetInt("Coins", 100);
    auto& wallet = NewWallet();
    EXPECT_FALSE(wallet.SpendCoins(101));
    EXPECT_FALSE(wallet.SpendCoins(-5));
    EXPECT_EQ(wallet.Coins, 100);
    EXPECT_TRUE(wallet.SpendCoins(0));
    EXPECT_TRUE(wallet.SpendCoins(100));
    EXPECT_EQ(wallet.Coins, 0);
    EXPECT_THAT(changes, ElementsAre(0, -100));  // nothing for the refusals
    EXPECT_EQ(test.GetWorld().GetSettings().GetInt("Coins"), 0);
}

TEST_F(PlayerWalletTest, ListenersSeeTheStoredNewBalance) {
    auto& wallet = NewWallet();
    std::int32_t seen = -1;
    std::int32_t stored = -1;
    // The handler reads both values during the event, so a wallet that announced before updating
    // or storing would leave an old balance here.
    wallet.OnCoinsChanged.Subscribe([&](std::int32_t) {
        seen = wallet.Coins;
        stored = test.GetWorld().GetSettings().GetInt("Coins");
    });
    wallet.AddCoins(7);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(stored, 7);
}

TEST_F(PlayerWalletTest, TheBalanceSaturatesInsteadOfOverflowing) {
    auto& wallet = NewWallet();
    wallet.Coins = std::numeric_limits<std::int32_t>::max() - 1;
    wallet.AddCoins(10);
    EXPECT_EQ(wallet.Coins, std::numeric_limits<std::int32_t>::max());
    // The event carries the requested 10 although the balance rose by just 1 before reaching the
    // maximum.
    EXPECT_EQ(changes.back(), 10);
    wallet.Coins = std::numeric_limits<std::int32_t>::min() + 1;
    wallet.AddCoins(-10);
    EXPECT_EQ(wallet.Coins, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
