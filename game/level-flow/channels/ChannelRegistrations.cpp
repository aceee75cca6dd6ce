// The nine channel kinds and their components. Channels are assets that scenes share: each loads
// from an asset file naming it, e.g. content/channels/InitPush.json holding
// {"type": "BasicEvent", "fields": {}}. Listeners and dispatchers are scene components.
#include "game/level-flow/channels/ChannelRegistrations.h"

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

// Works on the registry the caller passes in, so nothing here depends on static initialization
// order. Channels go in as records, since they are assets rather than components; listeners and
// dispatchers go in as components with their fields.
void RegisterChannelTypes(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<BasicEvent>("BasicEvent");
    registry.RegisterRecord<BoolEvent>("BoolEvent");
    registry.RegisterRecord<FloatEvent>("FloatEvent");
    registry.RegisterRecord<IntEvent>("IntEvent");
    registry.RegisterRecord<RectEvent>("RectEvent");
    registry.RegisterRecord<StringEvent>("StringEvent");
    registry.RegisterRecord<StringArrayEvent>("StringArrayEvent");
    registry.RegisterRecord<TextureEvent>("TextureEvent");
    registry.RegisterRecord<AudioClipEvent>("AudioClipEvent");
    // Register is a static template inherited from EventListener, which cannot tell through which
    // class it was called, so the class is repeated as the template argument. It adds the Event
    // and Response fields, and OnEventRaised when a value can carry the payload: BoolEventListener
    // gets the method, RectEventListener does not.
    BasicEventListener::Register<BasicEventListener>(registry, "BasicEventListener");
    BoolEventListener::Register<BoolEventListener>(registry, "BoolEventListener");
    FloatEventListener::Register<FloatEventListener>(registry, "FloatEventListener");
    IntEventListener::Register<IntEventListener>(registry, "IntEventListener");
    RectEventListener::Register<RectEventListener>(registry, "RectEventListener");
    StringEventListener::Register<StringEventListener>(registry, "StringEventListener");
    StringArrayEventListener::Register<StringArrayEventListener>(registry, "StringArrayEventListener");
    TextureEventListener::Register<TextureEventListener>(registry, "TextureEventListener");
    AudioClipEventListener::Register<AudioClipEventListener>(registry, "AudioClipEventListener");
    // Four kinds have a dispatcher: basic, bool, float and audio clip. The string is the name a
    // type is looked up by, so renaming one breaks the data that uses it.
    BasicEventDispatcher::Register<BasicEventDispatcher>(registry, "BasicEventDispatcher");
    BoolEventDispatcher::Register<BoolEventDispatcher>(registry, "BoolEventDispatcher");
    FloatEventDispatcher::Register<FloatEventDispatcher>(registry, "FloatEventDispatcher");
    AudioClipEventDispatcher::Register<AudioClipEventDispatcher>(registry, "AudioClipEventDispatcher");
}
