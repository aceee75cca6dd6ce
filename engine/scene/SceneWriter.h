#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Json.h"

namespace Engine {

// Writes objects back as a scene document that SceneBuilder reads into the same objects and
// fields. Fields that hold their type's default value are left out. References name objects by
// path, or by an id the writer gives where a path would be ambiguous (siblings of one name).
// Templates of a scene document are written as the inactive objects they are.
class SceneWriter {
public:
    // The document of these top-level objects and everything under them; problems (references
    // that leave the written objects, assets made in code) go to `errors`.
    static Json Write(std::span<SceneObject* const> roots, std::vector<ContentError>& errors);
    // The active scene's own top-level objects (not those kept across scenes).
    static Json WriteScene(const World& world, std::vector<ContentError>& errors);
    // Indented JSON text, the form designers edit, ending with a line break.
    static std::string ToText(const Json& document);

private:
    explicit SceneWriter(std::vector<ContentError>& errors) : errors_(&errors) {}
    static void AppendText(const Json& value, int depth, std::string& text);

    void AssignReferences(std::span<SceneObject* const> level, const std::string& parentPath,
                          bool parentReachable);
    Json WriteObject(const SceneObject& object);
    Json WriteComponent(const Component& component, const TypeInfo& type, const std::string& objectPath);
    const Component& DefaultOf(const TypeInfo& type);

    std::vector<ContentError>* errors_;
    std::map<const SceneObject*, std::string> references_;
    std::map<const SceneObject*, std::string> paths_;
    std::map<const SceneObject*, std::string> ids_;
    std::map<const TypeInfo*, std::unique_ptr<Component>> defaults_;
};

}  // namespace Engine
