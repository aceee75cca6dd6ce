#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine::Testing {

// The types the engine's tests define for themselves, each registered beside its tests; the
// suite's main registers them after the engine's.
void RegisterAnimationTestTypes(TypeRegistry& registry);
void RegisterComponentLookupTestTypes(TypeRegistry& registry);
void RegisterDiTestTypes(TypeRegistry& registry);
void RegisterEventTestTypes(TypeRegistry& registry);
void RegisterFrameHooksTestTypes(TypeRegistry& registry);
void RegisterMediaAssetTestTypes(TypeRegistry& registry);
void RegisterSceneDocumentTestTypes(TypeRegistry& registry);
void RegisterSceneTestTypes(TypeRegistry& registry);

}  // namespace Engine::Testing
