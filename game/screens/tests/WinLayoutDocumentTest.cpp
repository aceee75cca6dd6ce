/*
 * Plays a win from level data in JSON rather than from objects built in code. The fixture writes
 * the progression and two scenes under the test world's data folder, points the asset store there
 * and registers the scenes. The test then loads "Level", activates its win panel and clicks the
 * continue button, following the reward from the flying coin to the counter, the wallet and the
 * scene change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/screens/ActionButton.h"
#include "game/screens/CoinsText.h"
#include "game/screens/MoneyParticle.h"
#include "game/screens/WinScreenManager.h"
#include "game/testing/RunWideContent.h"

namespace {

using ::testing::IsEmpty;

constexpr std::string_view kProgression = R"({"type": "GameSceneProgression", "fields": {"miniGames": []}})";

// A level laid out as designers do: a coin counter with its coin template and an inactive win panel
// with its two buttons.
constexpr std::string_view kLevel = R"({"objects": [
    { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Coins", "components": [
          { "type": "UiElement", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1],
                                             "anchoredPosition": [-120, -60] } },
          { "type": "TextLabel", "fields": { "fontSize": 48 } },
          { "type": "CoinsText", "fields": { "moneyParticleTemplate": "Canvas/Coin" } }] },
      { "name": "Coin", "template": true, "components": [
          { "type": "UiElement", "fields": { "sizeDelta": [48, 48] } },
          { "type": "Image" },
          { "type": "MoneyParticle" }] },
      { "name": "Win Panel", "active": false, "components": [
          { "type": "UiElement", "fields": { "sizeDelta": [900, 1200] } },
          { "type": "WinScreenManager",
            "fields": { "rewardedButton": "Canvas/Win Panel/Video", "nextButton": "Canvas/Win Panel/Continue" } }],
        "children": [
          { "name": "Video", "transform": { "position": [0, -200] }, "components": [
              { "type": "UiElement", "fields": { "sizeDelta": [500, 140] } },
              { "type": "Image" }, { "type": "ActionButton" }] },
          { "name": "Continue", "transform": { "position": [0, -400] }, "components": [
              { "type": "UiElement", "fields": { "sizeDelta": [400, 120] } },
              { "type": "Image" }, { "type": "ActionButton" }] }] }] }]})";

class WinLayoutDocumentTest : public ::testing::Test {
protected:
    // RegisterFolder takes no path, so the files must be written and the root set before it is
    // called.
    WinLayoutDocumentTest() {
        GameTesting::WriteRunWideContent(content);
        Write("levels/progression.json", kProgression);
        Write("scenes/Level.json", kLevel);
        Write("scenes/Soon.json", R"({"objects": []})");
        Engine::AssetStore::Of(world).SetRoot(content);
        catalog.RegisterFolder();
    }

    // Creates the parent folders first, because an ofstream does not make them. The stream is a
    // temporary, so the file is flushed and closed by the time the call returns.
    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Declared first because world, content and catalog below are all initialised from it, in
    // declaration order. Each step lasts 0.25 s.
    Engine::Testing::TestWorld test{0.25};
    Engine::World& world = test.GetWorld();
    std::filesystem::path content = test.DataFolder() / "content";
    Engine::SceneCatalog& catalog = Engine::SceneCatalog::Of(world);
};

TEST_F(WinLayoutDocumentTest, TheLaidOutPanelPaysIntoTheCounterAndLoadsTheNextLevel) {
    world.LoadSceneNow("Level");
    test.Step();
    auto* label =
        world.FindObject("Canvas")->GetTransform().Find("Coins")->Object().GetComponent<Engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "0");

    // The win sequence shows the panel; it sets itself up then.
    Engine::SceneObject& panel = world.FindObject("Canvas")->GetTransform().Find("Win Panel")->Object();
    panel.SetActive(true);
    test.Step();
    auto* screen = panel.GetComponent<UI::WinScreenManager>();
    ASSERT_NE(screen, nullptr);
    auto* next = panel.GetTransform().Find("Continue")->Object().GetComponent<UI::ActionButton>();
    // Calls the button's handler directly, so the test needs no pointer position or hit test.
    next->OnPointerClick(Engine::PointerEventData{});
    EXPECT_TRUE(screen->HasGivenReward());
    EXPECT_EQ(world.FindComponents<UI::MoneyParticle>().size(), 1u);  // a coin flies

    // Five frames of 0.25 s, one short of the 1.5 s between the press and the scene load. The
    // label belongs to "Level", so it has to be read before the sixth frame replaces that scene.
    test.StepSeconds(1.25);
    EXPECT_NE(label->Text(), "0");  // counting up
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Soon");  // nothing configured: the coming-soon scene
    // The wallet is not among the objects of "Level" or "Soon", so finding it here also shows that
    // it outlives the scene change. 100 is the reward for continuing without a video.
    EXPECT_EQ(world.FindComponent<Economy::PlayerWallet>()->Coins, 100);
    EXPECT_THAT(catalog.Errors(), IsEmpty());
}

}  // namespace
