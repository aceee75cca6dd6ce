/*
 * Checks how a press reaches the two outputs of an action button, its action list and its event.
 * The fixture builds a canvas with one button and has both outputs write to a shared journal, so
 * the order of entries shows the order of calls. Tests drive it by simulated pointer input or by
 * calling Submit directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"
#include "game/screens/ActionButton.h"

namespace {

using ::testing::ElementsAre;

class ActionButtonTest : public ::testing::Test {
protected:
    // The closing step lets the new components start before a test sends input.
    ActionButtonTest() {
        Engine::World& world = test.GetWorld();
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& object = world.CreateObject("Button", &canvas.GetTransform());
        auto& element = object.AddComponent<Engine::UiElement>();
        element.SetSizeDelta({400, 200});
        object.AddComponent<Engine::Image>();
        button = &object.AddComponent<UI::ActionButton>();
        button->OnSubmitted.AddListener([this] { journal.push_back("action list"); });
        button->OnButtonSubmitted.Subscribe([this](UI::ActionButton&) { journal.push_back("event"); });
        test.Step();
    }
    // The point must lie inside the 400 by 200 button. Down and up get a frame each, so the input
    // is processed as a press followed by a release.
    void Tap() {
        Engine::Input& input = Engine::Input::Of(test.GetWorld());
        input.PointerDown(0, {540, 960});
        test.Step();
        input.PointerUp(0, {540, 960});
        test.Step();
    }

    // Declared before the world, so it is destroyed after it and the listeners never outlive the
    // journal they write to.
    std::vector<std::string> journal;
    Engine::Testing::TestWorld test;
    UI::ActionButton* button = nullptr;
};

TEST_F(ActionButtonTest, ATapRunsTheActionListThenTheEvent) {
    Tap();
    EXPECT_THAT(journal, ElementsAre("action list", "event"));
}

TEST_F(ActionButtonTest, ANonInteractableButtonIgnoresTapsButSubmitStillRuns) {
    button->SetInteractable(false);
    Tap();
    EXPECT_TRUE(journal.empty());
    // Interactability filters pointer input only; a call from code still goes through.
    button->Submit();
    EXPECT_THAT(journal, ElementsAre("action list", "event"));
}

}  // namespace
