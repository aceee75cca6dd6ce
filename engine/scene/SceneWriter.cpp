/*
 * Saves live objects as a scene document in two passes. AssignReferences first walks the trees and
 * gives each object a path for messages and a reference text, which is the path or a generated id.
 * WriteObject then walks the same trees and writes what differs from the defaults, handing
 * component fields to JsonFieldWriter together with the reference map. Problems are added to the
 * caller's list while writing goes on. ToText lays the finished document out as text.
 */
#include "engine/scene/SceneWriter.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/JsonFieldWriter.h"

namespace Engine {
namespace {

// Both passes take the children from here, so they visit the same objects in the same order.
std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    for (const Transform* child : object.GetTransform().Children()) {
        children.push_back(&child->Object());
    }
    return children;
}

Json Numbers(const Vector3& v) {
    return Json::array(
        {JsonFieldWriter::FloatJson(v.x), JsonFieldWriter::FloatJson(v.y), JsonFieldWriter::FloatJson(v.z)});
}

}  // namespace

Json SceneWriter::Write(std::span<SceneObject* const> roots, std::vector<ContentError>& errors) {
    SceneWriter writer(errors);
    // Has to finish before anything is written: a field of the first root may refer to an object
    // under the last.
    writer.AssignReferences(roots, {}, true);
    Json objects = Json::array();
    for (const SceneObject* root : roots) {
        objects.push_back(writer.WriteObject(*root));
    }
    return Json{{"objects", std::move(objects)}};
}

Json SceneWriter::WriteScene(const World& world, std::vector<ContentError>& errors) {
    std::vector<SceneObject*> roots;
    for (SceneObject* root : world.RootObjects()) {
        // Objects kept across scenes do not belong to this one. They get no entry in the reference
        // map, so saved objects cannot refer to them.
        if (!root->KeptAcrossScenes()) {
            roots.push_back(root);
        }
    }
    return Write(roots, errors);
}

std::string SceneWriter::ToText(const Json& document) {
    std::string text;
    AppendText(document, 0, text);
    return text + "\n";
}

// Indented by two spaces, with lists of plain values ([x, y, z], ["a", "b"]) kept on one line.
void SceneWriter::AppendText(const Json& value, int depth, std::string& text) {
    // Looks at the direct elements only. [[1, 2], [3, 4]] is therefore split over lines, with each
    // inner pair on one line.
    const auto plain = [](const Json& json) {
        return std::none_of(json.begin(), json.end(), [](const Json& e) { return e.is_structured(); });
    };
    const auto indent = [&text](int level) { text.append(static_cast<std::size_t>(level) * 2, ' '); };
    if (!value.is_structured() || value.empty()) {
        // Empty lists and objects also take this path and come out as [] and {}. The replace
        // handler puts a substitute character for invalid UTF-8, where the default would throw.
        text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } else if (value.is_array() && plain(value)) {
        text += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            text += (i == 0 ? "" : ", ") + value[i].dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        text += ']';
    } else {
        const bool isObject = value.is_object();
        text += isObject ? "{\n" : "[\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The comma goes before every element but the first, so none is left after the last.
            text += first ? "" : ",\n";
            first = false;
            indent(depth + 1);
            if (isObject) {
                // Dumping the key as a JSON string adds the quotes and escapes special characters.
                text += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
            }
            AppendText(*it, depth + 1, text);
        }
        text += '\n';
        indent(depth);
        text += isObject ? '}' : ']';
    }
}

// Paths where they are unambiguous, ids elsewhere.
void SceneWriter::AssignReferences(std::span<SceneObject* const> level, const std::string& parentPath,
                                   bool parentReachable) {
    // Names are counted among siblings only, since equal names under different parents still have
    // different paths.
    std::map<std::string, int> uses;
    for (const SceneObject* object : level) {
        ++uses[object->Name()];
    }
    for (const SceneObject* object : level) {
        const std::string& name = object->Name();
        // A path works only if every step of it does: the parent is reachable and the name is
        // unique, not empty, has no "/" that would split it and no leading "#" that would mark an
        // id.
        const bool reachable = parentReachable && uses[name] == 1 && !name.empty() &&
                               name.find('/') == std::string::npos && !name.starts_with('#');
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Stored even when the path is ambiguous, because error messages still use it.
        paths_[object] = path;
        if (reachable) {
            references_[object] = path;
        } else {
            // For roots "A", "B", "B" with a child "C" under the first "B", "A" keeps its path,
            // and then the first "B" gets "id1", "C" gets "id2" and the second "B" gets "id3". The
            // map grows with each id, so no number repeats.
            const std::string id = "id" + std::to_string(ids_.size() + 1);
            ids_[object] = id;
            references_[object] = "#" + id;
        }
        const std::vector<SceneObject*> children = ChildrenOf(*object);
        AssignReferences(children, path, reachable);
    }
}

Json SceneWriter::WriteObject(const SceneObject& object) {
    Json json = Json::object();
    json["name"] = object.Name();
    if (const auto id = ids_.find(&object); id != ids_.end()) {
        json["id"] = id->second;
    }
    // From here on values equal to the defaults are left out, which keeps documents short.
    if (object.Tag() != "Untagged") {
        json["tag"] = object.Tag();
    }
    if (object.Layer() != 0) {
        json["layer"] = object.Layer();
    }
    // Writes the object's own flag, not whether an inactive parent switches it off.
    if (!object.ActiveSelf()) {
        json["active"] = false;
    }
    const Transform& transform = object.GetTransform();
    Json place = Json::object();
    if (transform.LocalPosition() != Vector3{}) {
        place["position"] = Numbers(transform.LocalPosition());
    }
    if (transform.LocalRotation() != 0.0f) {
        place["rotation"] = JsonFieldWriter::FloatJson(transform.LocalRotation());
    }
    if (transform.LocalScale() != Vector3{1.0f, 1.0f, 1.0f}) {
        place["scale"] = Numbers(transform.LocalScale());
    }
    if (!place.empty()) {
        json["transform"] = std::move(place);
    }
    const std::string& path = paths_[&object];
    Json components = Json::array();
    for (const auto& component : object.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        if (type == nullptr) {
            errors_->push_back({{}, path, {}, {}, "a component of an unregistered type cannot be saved"});
            // Only this component is lost; the object and its other components are still saved.
            continue;
        }
        components.push_back(WriteComponent(*component, *type, path));
    }
    if (!components.empty()) {
        json["components"] = std::move(components);
    }
    Json children = Json::array();
    for (const SceneObject* child : ChildrenOf(object)) {
        children.push_back(WriteObject(*child));
    }
    if (!children.empty()) {
        json["children"] = std::move(children);
    }
    return json;
}

// Makes one instance for each type on first use and keeps it for later components. It is never
// attached to an object, so its fields hold what Create gives them.
const Component& SceneWriter::DefaultOf(const TypeInfo& type) {
    auto& slot = defaults_[&type];
    if (!slot) {
        slot = type.Create();
    }
    return *slot;
}

Json SceneWriter::WriteComponent(const Component& component, const TypeInfo& type,
                                 const std::string& objectPath) {
    Json json = Json::object();
    json["type"] = type.Name();
    if (!component.Enabled()) {
        json["enabled"] = false;
    }
    Component& written = const_cast<Component&>(component);
    Component& fresh = const_cast<Component&>(DefaultOf(type));
    std::vector<ContentError> ignored;
    // Uses the same reference map as the real value, so that equal values give equal JSON. Errors
    // about the default instance say nothing of the saved object and are thrown away.
    const FieldWriteContext defaults{&references_, &ignored, {}};
    Json fields = Json::object();
    type.ForEachField([&](const FieldInfo& field) {
        // SceneBuilder refuses injected fields in a document, so they must not be written.
        if (field.injected) {
            return;
        }
        std::vector<ContentError> problems;
        const FieldWriteContext context{&references_, &problems, {{}, objectPath, type.Name(), {}, {}}};
        Json value = JsonFieldWriter::WriteField(field.name, *field.type, field.address(written), context);
        const Json initial =
            JsonFieldWriter::WriteField(field.name, *field.type, field.address(fresh), defaults);
        // Comparing the JSON works for any field type without an equality of its own. With a
        // default speed of 5, a speed of 5 is left out and 7 is written; on loading, a missing
        // field keeps the value from Create.
        if (value == initial) {
            return;
        }
        errors_->insert(errors_->end(), problems.begin(), problems.end());
        fields[field.name] = std::move(value);
    });
    if (!fields.empty()) {
        json["fields"] = std::move(fields);
    }
    return json;
}

}  // namespace Engine
