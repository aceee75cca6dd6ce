/*
 * Answers touch questions by passing them to a device made in OnStart.
 */
#include "game/meta/InputManager.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/TouchInput.h"

namespace GameInput {

void InputManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<InputManager, Engine::Component>("InputManager");
}

void InputManager::OnStart() {
    input = std::make_unique<Detail::TouchInput>(GetWorld());
}

bool InputManager::IsTouching() const {
    // Before OnStart there is no device, and the answer is no touch, in line with the default
    // position returned below.
    return input != nullptr && input->IsTTouching();
}

Engine::Vector2 InputManager::TouchScreenPosition() const {
    return input != nullptr ? input->TouchScreenPosition() : Engine::Vector2{};
}

}  // namespace GameInput
