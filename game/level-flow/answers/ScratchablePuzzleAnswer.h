#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

namespace GameInput {
class InputManager;
}

// A surface to scratch off: while a press that began on it is held, the finger's travel counts,
// measured as on a screen 1080 pixels wide; it is submitted once, as right, when the travel
// reaches scratchTarget. The animator's float "scratch" follows the share done.
class ScratchablePuzzleAnswer : public PuzzleAnswer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view SCRATCH_FLOAT_KEY = "scratch";
    // The width the travel is measured on, whatever the screen.
    static constexpr float kReferenceWidth = 1080.0f;

    Engine::Handle<GameInput::InputManager> input;
    float scratchTarget = 2.0f;
    float scratchProgress = 0.0f;
    bool scratching = false;
    // Screen pixels at the previous sample.
    Engine::Vector2 lastPosition{};

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPressBegin() override;
    void OnPressEnd() override;

private:
    Engine::Vector2 TouchPosition() const;
    float ScreenWidth() const;
};
