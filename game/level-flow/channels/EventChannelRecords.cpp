// The nine channel types are assets that scenes share: each loads from an asset file naming it,
// e.g. content/channels/InitPush.json holding {"type": "BasicEvent", "fields": {}}.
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

[[maybe_unused]] const bool registered =
    RegisterChannel<BasicEvent>("BasicEvent") && RegisterChannel<BoolEvent>("BoolEvent") &&
    RegisterChannel<FloatEvent>("FloatEvent") && RegisterChannel<IntEvent>("IntEvent") &&
    RegisterChannel<RectEvent>("RectEvent") && RegisterChannel<StringEvent>("StringEvent") &&
    RegisterChannel<StringArrayEvent>("StringArrayEvent") && RegisterChannel<TextureEvent>("TextureEvent") &&
    RegisterChannel<AudioClipEvent>("AudioClipEvent");

}  // namespace
