// The shell game: the shuffle's waves, timing and randomness, and the taps after it.
//
// Sections:
//   fixture    cups in a row under a manager, a log of the swaps made in each wave
//   shuffle    waves and their timing, the last swaps, two cups, positions kept as a set
//   taps       during the shuffle, right and wrong cups

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/mechanics/find-the-ball/FindTheBallCup.h"
#include "game/mechanics/find-the-ball/FindTheBallManager.h"
#include "game/testing/MechanicFixture.h"

namespace {

using InGame::FindTheball::FindTheBallCup;
using InGame::FindTheball::FindTheBallManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60.0;

// ---- fixture ----

// Cups in a row 1.5 units apart; the first `right` of them hide a ball.
class FindTheBallTest : public GameTesting::MechanicTest {
protected:
    void MakeCups(int count, int right = 1) {
        level.SetActive(false);
        for (int index = 0; index < count; ++index) {
            Engine::SceneObject& object =
                Box("Cup " + std::to_string(index), {1.5f * static_cast<float>(index) - 3.0f, 0, 0});
            auto& cup = object.AddComponent<FindTheBallCup>();
            cup.cupAnimator = ParameterAnimator(object, {FindTheBallCup::UNCOVER_TRIGGER});
            cups.push_back(&cup);
            (index < right ? manager.rightCups : manager.wrongCups).emplace_back(&cup);
        }
        Watch(manager);
    }
    // Starts the level and notes, frame by frame, the game time at which each wave started and
    // the swaps it made, until the cups take taps.
    void Shuffle() {
        level.SetActive(true);
        test.Step();  // the manager starts: the cups stop taking taps
        int seen = 0;
        for (int frame = 0; frame < 60 * 60 && !cups.front()->Interactable; ++frame) {
            test.Step();
            if (manager.SwitchesDone() != seen) {
                waves.emplace_back(world.GetTime().GameTime(), manager.SwitchesDone() - seen);
                seen = manager.SwitchesDone();
            }
        }
        doneAt = world.GetTime().GameTime();
    }
    std::vector<int> SwapsPerWave() const {
        std::vector<int> swaps;
        for (const auto& wave : waves) {
            swaps.push_back(wave.second);
        }
        return swaps;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const FindTheBallCup* cup : cups) {
            xs.push_back(cup->GetTransform().LocalPosition().x);
        }
        return xs;
    }
    static bool Uncovered(const FindTheBallCup& cup) {
        return cup.cupAnimator->IsTriggerSet(FindTheBallCup::UNCOVER_TRIGGER);
    }

    Engine::SceneObject& level = world.CreateObject("Level");
    FindTheBallManager& manager = level.AddComponent<FindTheBallManager>();
    std::vector<FindTheBallCup*> cups;
    std::vector<std::pair<double, int>> waves;
    double doneAt = 0.0;
};

// ---- shuffle ----

// Four cups, so that a wave of two swaps can happen: whatever the seed, the shuffle takes two or
// three waves, the first after 1.5 s and each 1.2 s after the one before, and the cups take taps
// one wave length after the last.
class DefaultShuffleTest : public FindTheBallTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(DefaultShuffleTest, TakesTwoOrThreeWavesOfTheirOwnLength) {
    world.GetRandom().Seed(GetParam());
    MakeCups(4);
    Shuffle();
    ASSERT_GE(waves.size(), 2u);
    ASSERT_LE(waves.size(), 3u);
    int total = 0;
    for (std::size_t index = 0; index < waves.size(); ++index) {
        EXPECT_NEAR(waves[index].first, 1.5 + 1.2 * static_cast<double>(index), 2 * kFrame);
        EXPECT_GE(waves[index].second, 1);
        EXPECT_LE(waves[index].second, 2);
        total += waves[index].second;
    }
    EXPECT_EQ(total, 3);
    EXPECT_NEAR(doneAt, 1.5 + 1.2 * static_cast<double>(waves.size()), 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DefaultShuffleTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

TEST_F(FindTheBallTest, AWaveNeverStartsMoreSwapsThanAreMissing) {
    manager.minSimultaneous = 2;
    manager.maxSimultaneous = 2;
    MakeCups(4);
    Shuffle();
    EXPECT_THAT(SwapsPerWave(), ElementsAre(2, 1));
    EXPECT_EQ(manager.SwitchesDone(), 3);
}

TEST_F(FindTheBallTest, WithTwoCupsEachWaveMakesOneSwapWhateverItsSize) {
    manager.minSimultaneous = 2;
    manager.maxSimultaneous = 2;
    MakeCups(2);
    Shuffle();
    EXPECT_THAT(SwapsPerWave(), ElementsAre(1, 1, 1));
    EXPECT_THAT(Xs(), ElementsAre(-1.5f, -3.0f));  // an odd number of swaps leaves them exchanged
}

// Whatever the seed and the number of cups, the swaps only exchange places: the cups end on the
// spots they started on, one cup per spot, at depth 0.
class ShufflePermutationTest : public FindTheBallTest,
                               public ::testing::WithParamInterface<std::tuple<std::uint64_t, int>> {};

TEST_P(ShufflePermutationTest, TheCupsEndOnTheirStartingSpotsOneCupPerSpot) {
    const auto [seed, count] = GetParam();
    world.GetRandom().Seed(seed);
    manager.numberOfSwitches = 7;
    manager.switchDuration = 0.5f;
    MakeCups(count);
    for (FindTheBallCup* cup : cups) {
        cup->GetTransform().SetLocalPosition(cup->GetTransform().LocalPosition() + Engine::Vector3{0, 0, 2});
    }
    const std::vector<float> start = Xs();
    Shuffle();
    std::vector<float> end = Xs();
    std::sort(end.begin(), end.end());
    EXPECT_EQ(end, start);
    for (const FindTheBallCup* cup : cups) {
        EXPECT_EQ(cup->GetTransform().LocalPosition().y, 0.0f);
        EXPECT_EQ(cup->GetTransform().LocalPosition().z, 0.0f);
    }
    EXPECT_EQ(manager.SwitchesDone(), 7);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndCups, ShufflePermutationTest,
                         ::testing::Combine(::testing::Values(1u, 7u, 42u, 2024u),
                                            ::testing::Values(2, 3, 5)));

TEST_F(FindTheBallTest, ASceneThatBreaksTheShufflesRulesIsReportedAndStillEndsItsShuffle) {
    manager.minSimultaneous = 0;
    manager.maxSimultaneous = -1;
    MakeCups(1);
    EXPECT_EQ(manager.ContentProblems().size(), 3u);
    Shuffle();
    EXPECT_TRUE(cups.front()->Interactable);
    EXPECT_EQ(manager.SwitchesDone(), 0);
    EXPECT_TRUE(test.Logged("fewer than two cups"));
}

// ---- taps ----

TEST_F(FindTheBallTest, TapsDuringTheShuffleDoNothing) {
    MakeCups(3);
    level.SetActive(true);
    test.StepSeconds(0.5);
    Tap(cups[1]->Object());  // before the first swap
    test.StepSeconds(1.5);
    Tap(cups[0]->Object());  // during a swap
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(Uncovered(*cups[0]));
    EXPECT_FALSE(Uncovered(*cups[1]));
    EXPECT_FALSE(manager.finished);
}

TEST_F(FindTheBallTest, TheFirstOfTwoRightCupsLiftsAloneAndTheSecondWins) {
    MakeCups(4, 2);
    Shuffle();
    Tap(cups[1]->Object());
    EXPECT_TRUE(Uncovered(*cups[1]));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(manager.rightCups.size(), 1u);
    Tap(cups[1]->Object());  // lifted again: still no effect on the game
    EXPECT_THAT(journal, IsEmpty());

    Tap(cups[0]->Object());
    EXPECT_THAT(journal, ElementsAre("completed"));
    EXPECT_EQ(Starts(sounds->correctClips), 1);
    EXPECT_TRUE(manager.rightCups.empty());
    EXPECT_FALSE(cups[2]->Interactable);
    EXPECT_FALSE(cups[3]->Interactable);
}

TEST_F(FindTheBallTest, AWrongCupLosesAndFreezesTheRest) {
    MakeCups(3);
    Shuffle();
    Tap(cups[2]->Object());
    EXPECT_TRUE(Uncovered(*cups[2]));  // the player sees the ball was not there
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    EXPECT_EQ(Starts(sounds->wrongClips), 1);
    for (const FindTheBallCup* cup : cups) {
        EXPECT_FALSE(cup->Interactable);
    }
    Tap(cups[0]->Object());
    EXPECT_FALSE(Uncovered(*cups[0]));
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
}

}  // namespace
