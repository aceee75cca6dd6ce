// The nine channel kinds and their components. Channels are assets that scenes share: each loads
// from an asset file naming it, e.g. content/channels/InitPush.json holding
// {"type": "BasicEvent", "fields": {}}. Listeners and dispatchers are scene components.
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/channels/AudioClipEvent.h"
#include "game/level-flow/channels/BasicEvent.h"
#include "game/level-flow/channels/BoolEvent.h"
#include "game/level-flow/channels/FloatEvent.h"
#include "game/level-flow/channels/IntEvent.h"
#include "game/level-flow/channels/RectEvent.h"
#include "game/level-flow/channels/StringArrayEvent.h"
#include "game/level-flow/channels/StringEvent.h"
#include "game/level-flow/channels/TextureEvent.h"

namespace {

template <class Channel>
bool RegisterChannel(std::string name) {
    Engine::TypeRegistry::Instance().RegisterRecord<Channel>(std::move(name));
    return true;
}

template <class Listener>
bool RegisterListener(std::string name) {
    Listener::template Register<Listener>(std::move(name));
    return true;
}

template <class Dispatcher>
bool RegisterDispatcher(std::string name) {
    Dispatcher::template Register<Dispatcher>(std::move(name));
    return true;
}

[[maybe_unused]] const bool registered =
    RegisterChannel<BasicEvent>("BasicEvent") && RegisterChannel<BoolEvent>("BoolEvent") &&
    RegisterChannel<FloatEvent>("FloatEvent") && RegisterChannel<IntEvent>("IntEvent") &&
    RegisterChannel<RectEvent>("RectEvent") && RegisterChannel<StringEvent>("StringEvent") &&
    RegisterChannel<StringArrayEvent>("StringArrayEvent") && RegisterChannel<TextureEvent>("TextureEvent") &&
    RegisterChannel<AudioClipEvent>("AudioClipEvent") &&
    RegisterListener<BasicEventListener>("BasicEventListener") &&
    RegisterListener<BoolEventListener>("BoolEventListener") &&
    RegisterListener<FloatEventListener>("FloatEventListener") &&
    RegisterListener<IntEventListener>("IntEventListener") &&
    RegisterListener<RectEventListener>("RectEventListener") &&
    RegisterListener<StringEventListener>("StringEventListener") &&
    RegisterListener<StringArrayEventListener>("StringArrayEventListener") &&
    RegisterListener<TextureEventListener>("TextureEventListener") &&
    RegisterListener<AudioClipEventListener>("AudioClipEventListener") &&
    RegisterDispatcher<BasicEventDispatcher>("BasicEventDispatcher") &&
    RegisterDispatcher<BoolEventDispatcher>("BoolEventDispatcher") &&
    RegisterDispatcher<FloatEventDispatcher>("FloatEventDispatcher") &&
    RegisterDispatcher<AudioClipEventDispatcher>("AudioClipEventDispatcher");

}  // namespace
