/*
 * Asks a world's interface system whether the pointer is over one of its elements; the query is
 * static, so callers need no instance.
 */
#include "game/level-flow/answers/PointerOverUICheck.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

void PointerOverUICheck::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PointerOverUICheck, Engine::Component>("PointerOverUICheck");
}

bool PointerOverUICheck::IsPointerOverUIObject(Engine::World& world) {
    Engine::UiSystem* ui = world.GetSystem<Engine::UiSystem>();
    return ui != nullptr && ui->IsPointerOverUi();
}
