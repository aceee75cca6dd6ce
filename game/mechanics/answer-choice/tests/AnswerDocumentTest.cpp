/*
 * Writes scene documents into a temporary content folder and checks what the engine makes of them.
 * The first test loads a scene that holds the answer components and their managers, then reads
 * fields straight from the live components to see that values, object references and injected
 * services arrived. It never steps the world, so it sees the state right after loading. The second
 * test loads no scene: it hands the folder to the validator and compares the reported text word
 * for word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/mechanics/answer-choice/SequenceDisplay.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"
#include "game/meta/AudioManager.h"
#include "game/meta/InputManager.h"

namespace {

using InGame::SequencePuzzle::SequenceDisplay;
using InGame::SequencePuzzle::SequencePuzzleManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every answer kind and answer-choice manager placed and wired by a scene document, with the
// injected managers bound by installers of the same scene.
constexpr std::string_view kAnswers = R"({"objects": [
    {"name": "Services", "components": [
        {"type": "AudioManager"}, {"type": "AudioInstaller", "fields": {"audioManager": "Services"}},
        {"type": "InputManager"}, {"type": "InputInstaller", "fields": {"input": "Services"}}]},
    {"name": "Home"}, {"name": "Target"}, {"name": "Elsewhere"},
    {"name": "Piece", "components": [
        {"type": "Body2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider", "fields": {"size": [1, 1], "isTrigger": true}},
        {"type": "TouchSelectable"}, {"type": "TouchDrag"},
        {"type": "DraggableObject", "fields": {"defaultAnchor": "Home", "snapDuration": 0.25}},
        {"type": "TriggerDetector"},
        {"type": "DraggablePuzzleAnswer", "fields": {"draggable": "Piece", "detector": "Piece",
            "target": "Target", "candidateTargets": ["Elsewhere"],
            "onIncorrectActions": [{"target": "Piece", "method": "SetBeingDragged", "argument": false}]}}]},
    {"name": "Zone", "layer": 2, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "TriggerDetector"},
        {"type": "CollisionPuzzleAnswer", "fields": {"detector": "Zone", "validTargets": ["Piece"],
            "detectionLayer": 4, "touchSelectable": "Piece", "onlyCheckWhenSelected": true}},
        {"type": "FillAnswer", "fields": {"detectors": ["Zone"], "detectionLayer": 1, "limitTimeColliding": 2}},
        {"type": "CollisionDetection"}]},
    {"name": "Card", "components": [
        {"type": "BoxCollider"}, {"type": "Animator"},
        {"type": "ScratchablePuzzleAnswer", "fields": {"answerAnimator": "Card", "scratchTarget": 5}}]},
    {"name": "Option", "components": [
        {"type": "BoxCollider"},
        {"type": "TappableObject", "fields": {"tapMaxTime": 0.25, "Interactable": false,
            "OnTappedEvents": [{"target": "Option", "method": "SetInteractable", "argument": true}]}},
        {"type": "TappedPuzzleAnswer", "fields": {"tappableObject": "Option"}}]},
    {"name": "Question", "components": [{"type": "WouldYouRatherManager", "fields": {"options": ["Option"]}}]},
    {"name": "Sequence", "components": [
        {"type": "SequencePuzzleManager", "fields": {"sequencedAnswers": ["Option", "Card"],
            "wrongAnswers": [{"object": "Zone", "component": "FillAnswer"}], "mustAnswerInOrder": false,
            "canLose": true}},
        {"type": "SequenceDisplay", "fields": {"sequenceManager": "Sequence",
            "sequenceSprites": ["Sequence/First", "Sequence/Second"]}}],
     "children": [{"name": "First", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "Second", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Choices", "components": [{"type": "MultipleChoiceManager", "fields": {"canLose": false,
        "rightAnswers": ["Choice"], "wrongAnswers": []}}]},
    {"name": "Choice", "components": [{"type": "BoxCollider"},
        {"type": "MultipleChoiceObject", "fields": {"deactivateOnRightAnswer": false, "answerAnimator": null}}]}
]})";

// The document is checked in two stages: first that loading reported no problem, then that sample
// fields hold what the text asked for.
TEST(AnswerDocumentTest, EveryAnswerKindIsPlacedWiredAndInjectedFromADocument) {
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    const std::filesystem::path content = test.DataFolder() / "content";
    // The folders must exist first, because an ofstream does not create missing directories.
    std::filesystem::create_directories(content / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is read back.
    std::ofstream(content / "scenes/Answers.json") << kAnswers;
    Engine::AssetStore::Of(world).SetRoot(content);
    // The path is relative to the content root set on the line above.
    Engine::SceneCatalog::Of(world).Register("Answers", "scenes/Answers.json");
    world.LoadSceneNow("Answers");

    std::vector<std::string> problems;
    for (const Engine::ContentError& error : Engine::SceneCatalog::Of(world).Errors()) {
        // Errors are turned into strings so that a failed match prints their wording.
        problems.push_back(error.Text());
    }
    // A fatal assertion, because the lines below dereference components that might be absent if
    // loading had gone wrong.
    ASSERT_THAT(problems, IsEmpty());
    const auto& drag = *world.FindObject("Piece")->GetComponent<DraggablePuzzleAnswer>();
    // The document gives DraggablePuzzleAnswer no audioManager field, so this value has to come
    // from the AudioInstaller on Services.
    EXPECT_EQ(drag.audioManager.Get(), world.FindComponent<Audio::AudioManager>());
    // Two references are followed here: draggable leads back to the component on Piece itself, and
    // its defaultAnchor, written as the plain name Home, must have become that object.
    EXPECT_EQ(drag.draggable->Anchor(), world.FindObject("Home"));
    EXPECT_FLOAT_EQ(drag.draggable->snapDuration, 0.25f);
    EXPECT_EQ(drag.candidateTargets.size(), 1u);
    const auto& scratch = *world.FindComponent<ScratchablePuzzleAnswer>();
    // Injected in the same way as the audio manager, this time through the InputInstaller.
    EXPECT_EQ(scratch.input.Get(), world.FindComponent<GameInput::InputManager>());
    // The document writes 5 without a decimal point, and it must still fill a float field.
    EXPECT_FLOAT_EQ(scratch.scratchTarget, 5.0f);
    // FillAnswer on the same object sets its own detectionLayer to 1, so a 4 here also shows that
    // the two components did not mix up their fields.
    EXPECT_EQ(world.FindComponent<CollisionPuzzleAnswer>()->detectionLayer, 4u);
    EXPECT_FLOAT_EQ(world.FindComponent<FillAnswer>()->limitTimeColliding, 2.0f);
    // OnTappedEvents would call SetInteractable with true, but nothing has been tapped yet, so the
    // false from the document must still stand.
    EXPECT_FALSE(world.FindComponent<TappableObject>()->Interactable);
    const auto& sequence = *world.FindComponent<SequencePuzzleManager>();
    // Zone carries both a CollisionPuzzleAnswer and a FillAnswer, so the document names object and
    // component, and the handle must hold the FillAnswer.
    EXPECT_EQ(sequence.wrongAnswers.front().Get(), world.FindComponent<FillAnswer>());
    // The two entries are written as paths, Sequence/First and Sequence/Second, which name
    // children of the display's own object.
    EXPECT_EQ(world.FindComponent<SequenceDisplay>()->sequenceSprites.size(), 2u);
    EXPECT_EQ(world.FindComponent<InGame::WYR::WouldYouRatherManager>()->options.size(), 1u);
}

// Car stands in both lists while Apple and Fish stand in one each, so exactly one problem is
// expected.
TEST(AnswerDocumentTest, TheValidatorReportsAnAnswerListedAsRightAndAsWrong) {
    Engine::Testing::TestWorld test;
    const std::filesystem::path content = test.DataFolder() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes/Choices.json") << R"({"objects": [
        {"name": "Game", "components": [{"type": "MultipleChoiceManager", "fields": {
            "rightAnswers": ["Answers/Apple", "Answers/Car"], "wrongAnswers": ["Answers/Fish", "Answers/Car"]}}]},
        {"name": "Answers", "children": [
            {"name": "Apple", "components": [{"type": "BoxCollider"}, {"type": "MultipleChoiceObject"}]},
            {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "MultipleChoiceObject"}]},
            {"name": "Fish", "components": [{"type": "BoxCollider"}, {"type": "MultipleChoiceObject"}]}]}]})";

    std::vector<std::string> problems;
    // The validator works from the folder alone, so no root is set and no scene is registered; the
    // test world only lends its data folder.
    for (const Engine::ContentError& error : Engine::ContentValidator::Validate(content).errors) {
        problems.push_back(error.Text());
    }
    // ElementsAre also fails on additional problems, so the single-list answers must pass without
    // a report. The text runs from file to object to component to message, and the file path
    // starts at the content folder's own name rather than at the full path on disk.
    EXPECT_THAT(problems,
                ElementsAre("content/scenes/Choices.json: Game: component MultipleChoiceManager: the "
                            "answer Answers/Car is listed in both rightAnswers and wrongAnswers: one tap "
                            "would count as right and as wrong, and lose the level"));
}

}  // namespace
