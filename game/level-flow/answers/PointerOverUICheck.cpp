#include "game/level-flow/answers/PointerOverUICheck.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace {

const auto& registered =
    Engine::TypeRegistry::Instance().Register<PointerOverUICheck, Engine::Component>("PointerOverUICheck");

}  // namespace

bool PointerOverUICheck::IsPointerOverUIObject(Engine::World& world) {
    Engine::UiSystem* ui = world.GetSystem<Engine::UiSystem>();
    return ui != nullptr && ui->IsPointerOverUi();
}
