#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the answer-choice mechanics (multiple choice, sequence puzzles, would-you-rather); they
// build on the level flow's managers and answers.
void RegisterAnswerChoiceTypes(Engine::TypeRegistry& registry);
