#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/DocumentIndex.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// What building a document made: its top-level objects in document order, and every problem
// found (the objects hold whatever could be read).
struct SceneBuild {
    std::vector<Handle<SceneObject>> roots;
    std::vector<ContentError> errors;
};

// Builds the objects of a scene document into the world. Every object and component is made
// first, then the fields are read (so references reach any object of the document), and last the
// top-level objects become active as the document says. Inside a scene factory the world's
// set-up batch holds OnCreate back until the whole scene is built; outside one, activating the
// top-level objects last has the same effect for each of them.
class SceneBuilder {
public:
    SceneBuilder(World& world, AssetStore& assets);

    // How deep arrays and objects may nest in a document (the game's nest about 20 levels).
    static constexpr int kMaxDepth = 256;

    // The document in a text, or nothing (and the error) when it is not JSON or nests deeper
    // than kMaxDepth.
    static std::optional<Json> Parse(std::string_view text, const std::string& file,
                                     std::vector<ContentError>& errors);

    // `file` names the document in messages. With activateRoots false every top-level object is
    // left inactive (templates, validation).
    SceneBuild Build(const Json& document, const std::string& file, bool activateRoots = true);

private:
    struct PendingFields {
        Handle<Component> component;
        const TypeInfo* type;
        const Json* fields;
        ContentError place;
    };
    struct TopLevel {
        Handle<SceneObject> object;
        bool active;
    };

    void BuildObject(const Json& json, Transform* parent, int parentEntry);
    void ReadObjectProperties(const Json& json, SceneObject& object, const ContentError& place,
                              bool topLevel);
    void ReadTransform(const Json& json, SceneObject& object, const ContentError& place);
    void BuildComponent(const Json& json, SceneObject& object, const ContentError& place);
    void ReadFields(const PendingFields& pending);
    void Error(const ContentError& place, std::string field, std::string message);

    World* world_;
    AssetStore* assets_;
    std::string file_;
    DocumentIndex index_;
    std::vector<PendingFields> pending_;
    std::vector<TopLevel> topLevel_;
    std::vector<ContentError> errors_;
};

}  // namespace Engine
