/*
 * Asks ten engine services for their instance in the given world; the returned values are ignored
 * because the request itself creates them.
 */
#include "engine/services/StandardServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/di/DiSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PressRouter.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Services are created in this order, except where one asks for a later one while it is being set
// up.
void StandardServices::Install(World& world) {
    HttpClient::Of(world);
    Input::Of(world);
    UiSystem::Of(world);
    PressRouter::Of(world);
    PhysicsWorld::Of(world);
    TweenSystem::Of(world);
    AudioSystem::Of(world);
    RenderSystem::Of(world);
    DiSystem::Of(world);
    AssetStore::Of(world);
}

}  // namespace Engine
