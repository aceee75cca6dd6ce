/*
 * Checks how the on-screen coin total follows the wallet: a change in the wallet starts a count of
 * the label towards the new total, and a gain of 45 or more also sends flying coins. The fixture
 * builds the scene in code and steps once so the counter starts from 50; the tests then change the
 * wallet and step frames of a quarter second. The tally of released coins is shared by the helpers
 * and grows when they poll the world, so counting helpers poll in each frame they step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/CapturedLog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/screens/CoinsText.h"
#include "game/screens/MoneyParticle.h"

namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.25;

// A canvas with the counter (a text) at (300, 800) and an inactive coin template, and a wallet
// holding 50 coins when the counter starts.
class CoinsTextTest : public ::testing::Test {
protected:
    CoinsTextTest() : test(kFrame) {
        Engine::World& world = test.GetWorld();
        Engine::SceneObject& canvasObject = world.CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<Engine::Canvas>();
        wallet = &world.CreateObject("Wallet").AddComponent<Economy::PlayerWallet>();
        wallet->Coins = 50;

        Engine::SceneObject& coin = world.CreateObject("Coin", &canvasObject.GetTransform());
        Engine::UiElement::Of(coin);
        coin.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
        auto& particle = coin.AddComponent<UI::MoneyParticle>();
        coin.SetActive(false);

        Engine::SceneObject& text = world.CreateObject("Coins", &canvasObject.GetTransform());
        Engine::UiElement::Of(text).SetAnchors({0, 0}, {0, 0});
        Engine::UiElement::Of(text).SetAnchoredPosition({300, 800});
        label = &text.AddComponent<Engine::TextLabel>();
        counter = &text.AddComponent<UI::CoinsText>();
        counter->moneyParticleTemplate = particle;
        counter->playerWallet = *wallet;
        test.Step();
    }

    std::string Shown() const { return label->Text(); }

    // The coins flying now; each one seen for the first time is counted in `released`.
    std::vector<UI::MoneyParticle*> Flying() {
        // The search passes over inactive objects, so the template isn't counted. The tag marks a
        // coin as tallied, so a later poll still returns it without adding to the count.
        std::vector<UI::MoneyParticle*> flying = test.GetWorld().FindComponents<UI::MoneyParticle>();
        for (UI::MoneyParticle* particle : flying) {
            if (!particle->Object().CompareTag("seen")) {
                particle->Object().SetTag("seen");
                ++released;
            }
        }
        return flying;
    }
    // Steps frames for `seconds`, noting the number shown in each frame.
    std::vector<int> CountFor(double seconds) {
        std::vector<int> shown;
        const int frames = static_cast<int>(seconds / kFrame);
        // Each pass notes the number after its step, so index i holds the number at (i + 1) * 0.25
        // s: index 2 is 0.75 s and index 5 is 1.5 s.
        for (int i = 0; i < frames; ++i) {
            test.Step();
            Flying();
            shown.push_back(std::stoi(Shown()));
        }
        return shown;
    }

    Engine::Testing::TestWorld test;
    Engine::Canvas* canvas = nullptr;
    Economy::PlayerWallet* wallet = nullptr;
    Engine::TextLabel* label = nullptr;
    UI::CoinsText* counter = nullptr;
    int released = 0;
};

TEST_F(CoinsTextTest, AGainCountsUpOverOneAndAHalfSecondsAndSendsACoinPer45) {
    EXPECT_EQ(Shown(), "50");
    wallet->AddCoins(100);
    EXPECT_EQ(Flying().size(), 1u);  // the first coin at once, the second in the next frame
    const std::vector<int> shown = CountFor(1.5);
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown[2], 50);
    EXPECT_LT(shown[2], 150);
    EXPECT_LT(shown[4], 150);  // still counting a frame before the end
    EXPECT_EQ(shown.back(), 150);
    EXPECT_EQ(counter->CurrentValue(), 150);
    EXPECT_TRUE(Flying().empty());  // every coin has landed and gone
}

TEST_F(CoinsTextTest, ACoinStartsScatteredOnTheCanvasAndLandsOnTheCounter) {
    wallet->AddCoins(45);
    ASSERT_EQ(Flying().size(), 1u);
    UI::MoneyParticle& coin = *Flying()[0];
    Engine::Transform& transform = coin.GetTransform();
    EXPECT_EQ(transform.Parent(), &canvas->GetTransform());
    const Engine::Vector2 start = Engine::UiElement::Of(coin.Object()).AnchoredPosition();
    EXPECT_GE(start.x, -200);
    EXPECT_LT(start.x, 200);
    EXPECT_EQ(start.x, static_cast<float>(static_cast<int>(start.x)));
    EXPECT_GE(start.y, -200);
    EXPECT_LT(start.y, 200);
    EXPECT_GE(transform.Rotation(), -180);
    EXPECT_LT(transform.Rotation(), 180);
    EXPECT_EQ(transform.LocalScale().x, 1.0f);  // not the template's 3

    const Engine::Vector3 target = counter->GetTransform().Position();
    // A handle turns null when its component is destroyed, whereas coin and transform would
    // dangle, so the last check uses the handle alone.
    const Engine::Handle<UI::MoneyParticle> flying = &coin;
    test.Step(3);  // 0.75 s of the 0.8 s flight
    ASSERT_NE(flying, nullptr);
    EXPECT_NEAR(transform.Position().x, target.x, 2.0);
    EXPECT_NEAR(transform.Position().y, target.y, 2.0);
    test.Step();
    EXPECT_EQ(flying, nullptr);
}

TEST_F(CoinsTextTest, ParticlesAreOnePer45CoinsGainedAndAtMostTen) {
    // The wallet isn't reset between cases, so the totals run 94, 139, 228, 318, 618 and 1618.
    // Coins are the gain divided by 45, rounded down: 89 gives 1, 300 gives 6, and 1000 would give
    // 22 but is held at 10.
    const struct {
        int gain;
        int coins;
    } cases[] = {{44, 0}, {45, 1}, {89, 1}, {90, 2}, {300, 6}, {1000, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        released = 0;
        wallet->AddCoins(c.gain);
        Flying();
        CountFor(4.0);
        EXPECT_EQ(released, c.coins);
        EXPECT_EQ(Shown(), std::to_string(wallet->Coins));
    }
}

TEST_F(CoinsTextTest, ASpendCountsDownWithoutCoins) {
    wallet->AddCoins(200);
    CountFor(2.0);
    released = 0;
    ASSERT_TRUE(wallet->SpendCoins(200));
    const std::vector<int> shown = CountFor(1.5);
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_GT(shown[2], 50);
    EXPECT_EQ(shown.back(), 50);
    EXPECT_EQ(released, 0);
}

TEST_F(CoinsTextTest, AChangeWhileCountingStartsFromTheNumberShown) {
    wallet->AddCoins(100);
    CountFor(0.5);
    const int shownAtSecond = std::stoi(Shown());
    ASSERT_GT(shownAtSecond, 50);
    ASSERT_LT(shownAtSecond, 150);
    wallet->AddCoins(100);
    EXPECT_EQ(Shown(), std::to_string(shownAtSecond));  // no jump to either end
    const std::vector<int> shown = CountFor(1.5);
    EXPECT_GE(shown.front(), shownAtSecond);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // This is 1.25 s after the second gain. Had the count kept the first run's remaining 1 s, it
    // would already show 250, so the gain starts a full 1.5 s again.
    EXPECT_LT(shown[shown.size() - 2], 250);
    EXPECT_EQ(shown.back(), 250);
}

TEST_F(CoinsTextTest, CountingAndFlightsRunWhileTheGameIsPaused) {
    // With a scale of 0 game time stands still, so the count and the flights can finish only on
    // unscaled time.
    test.GetWorld().GetTime().SetTimeScale(0.0);
    wallet->AddCoins(90);
    CountFor(1.5);
    EXPECT_EQ(Shown(), "140");
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinsTextTest, TheCounterLetsGoOfTheWalletWhenDestroyed) {
    // The step lets the destruction take effect. From then on counter and label dangle, so the
    // rest of the test must not touch them.
    test.GetWorld().Destroy(counter->Object());
    test.Step();
    wallet->AddCoins(100);  // would reach a destroyed counter
    test.Step(8);
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(wallet->OnCoinsChanged.HasSubscribers());
}

TEST_F(CoinsTextTest, AHiddenCounterTakesAGainWithoutCoinsOrErrors) {
    Engine::Testing::CapturedLog log;
    counter->Object().SetActive(false);
    wallet->AddCoins(100);
    test.Step(8);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(released, 0);
    counter->Object().SetActive(true);
    // One frame after being shown again the label has the full 150, so a gain made while hidden
    // isn't counted up over another 1.5 s.
    test.Step();
    EXPECT_EQ(Shown(), "150");
}

}  // namespace
