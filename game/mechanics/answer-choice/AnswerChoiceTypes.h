#pragma once

#include "engine/core/CoreFwd.h"

// Registers the answer-choice mechanics (multiple choice, sequence puzzles, would-you-rather); they
// build on the level flow's managers and answers.
void RegisterAnswerChoiceTypes(Engine::TypeRegistry& registry);
