/*
 * Gathers the registration of the level flow's types into one call on the type registry. The
 * function asks the registry to open the module, then calls each type's static RegisterType, going
 * from channels to managers, answers, installers and finally the sequencer. The types describe
 * their own fields, methods and injected handles; this code settles only which of them are
 * registered and in what order. A new type of this module needs its include and its call here,
 * placed after the type it derives from.
 */
#include "game/level-flow/LevelFlowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/CheatManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/LevelEventsAnimator.h"
#include "game/level-flow/LevelManagerEventListener.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/SplashScreenManager.h"
#include "game/level-flow/TouchPointMark.h"
#include "game/level-flow/answers/CollisionDetection.h"
#include "game/level-flow/answers/CollisionInfo.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/PointerOverUICheck.h"
#include "game/level-flow/answers/PuzzleAnswer.h"
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/level-flow/channels/ChannelRegistrations.h"
#include "game/level-flow/installers/AudioInstaller.h"
#include "game/level-flow/installers/BackendInstaller.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/InputInstaller.h"
#include "game/level-flow/installers/LocalizationInstaller.h"
#include "game/level-flow/installers/MetaGameInstaller.h"
#include "game/level-flow/installers/MiniGameContextInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/level-flow/sequencer/ActionListStep.h"
#include "game/level-flow/sequencer/AdvanceProgressStep.h"
#include "game/level-flow/sequencer/AnalyticsStep.h"
#include "game/level-flow/sequencer/CanvasGroupStep.h"
#include "game/level-flow/sequencer/DelayStep.h"
#include "game/level-flow/sequencer/MiniGameSequencer.h"
#include "game/level-flow/sequencer/PlayAudioStep.h"
#include "game/level-flow/sequencer/ReloadSceneStep.h"
#include "game/level-flow/sequencer/SequenceStep.h"
#include "game/level-flow/sequencer/Sequencer.h"
#include "game/level-flow/sequencer/ToggleObjectsStep.h"

void RegisterLevelFlowTypes(Engine::TypeRegistry& registry) {
    // When the registry declines the module, nothing below runs, so new registrations belong after
    // this check.
    if (!registry.BeginModule("game/level-flow")) {
        return;
    }
    // Channels go ahead of the components that refer to them; GameApplication, for one, has a
    // BasicEvent among its registered fields.
    RegisterChannelTypes(registry);
    // The managers of the run and of a level.
    GameSceneProgression::RegisterType(registry);
    GameApplication::RegisterType(registry);
    // This type has an injected handle to ProgressionManager, which is registered only on the next
    // line, so the order does not follow injected handles.
    GameSceneManager::RegisterType(registry);
    ProgressionManager::RegisterType(registry);
    Economy::PlayerWallet::RegisterType(registry);
    Backend::AnalyticsManager::RegisterType(registry);
    CheatManager::RegisterType(registry);
    SplashScreenManager::RegisterType(registry);
    // The listener and the animator component that follow both take a handle to this manager and
    // subscribe to its events when they start.
    MiniGameManager::RegisterType(registry);
    LevelManagerEventListener::RegisterType(registry);
    LevelEventsAnimator::RegisterType(registry);
    TouchPointMark::RegisterType(registry);
    // The answers and what they are made of.
    CollisionInfo::RegisterType(registry);
    CollisionDetection::RegisterType(registry);
    TriggerDetector::RegisterType(registry);
    PointerOverUICheck::RegisterType(registry);
    TappableObject::RegisterType(registry);
    DraggableObject::RegisterType(registry);
    // The general answer type goes before the five specific ones, in keeping with the base-first
    // order. Keep it ahead of them when adding another kind of answer.
    PuzzleAnswer::RegisterType(registry);
    TappedPuzzleAnswer::RegisterType(registry);
    DraggablePuzzleAnswer::RegisterType(registry);
    CollisionPuzzleAnswer::RegisterType(registry);
    FillAnswer::RegisterType(registry);
    ScratchablePuzzleAnswer::RegisterType(registry);
    // The installers of the run-wide and the level context.
    AudioInstaller::RegisterType(registry);
    // These are static calls on the types, so no installer object is created here.
    BackendInstaller::RegisterType(registry);
    EconomyInstaller::RegisterType(registry);
    InputInstaller::RegisterType(registry);
    LocalizationInstaller::RegisterType(registry);
    MetaGameInstaller::RegisterType(registry);
    ProgressionAndSceneInstaller::RegisterType(registry);
    MiniGameContextInstaller::RegisterType(registry);
    // The sequencer and its steps.
    Quorvel::Sequences::Detail::SequenceStep::RegisterType(registry);
    // The general step is registered just above, ahead of the eight concrete steps. A new step can
    // go anywhere in this group as long as it stays below SequenceStep.
    Quorvel::Sequences::Detail::ActionListStep::RegisterType(registry);
    Quorvel::Sequences::Detail::AdvanceProgressStep::RegisterType(registry);
    Quorvel::Sequences::Detail::AnalyticsStep::RegisterType(registry);
    Quorvel::Sequences::Detail::CanvasGroupStep::RegisterType(registry);
    Quorvel::Sequences::Detail::DelayStep::RegisterType(registry);
    Quorvel::Sequences::Detail::PlayAudioStep::RegisterType(registry);
    Quorvel::Sequences::Detail::ReloadSceneStep::RegisterType(registry);
    Quorvel::Sequences::Detail::ToggleObjectsStep::RegisterType(registry);
    // Sequencer comes before MiniGameSequencer for the same base-first reason.
    Quorvel::Sequences::Detail::Sequencer::RegisterType(registry);
    Quorvel::Sequences::Detail::MiniGameSequencer::RegisterType(registry);
}
