/*
 * Turns scene text into live objects. Parse makes the JSON document; Build walks it through
 * BuildObject, which creates each object, reads its own properties, attaches its components and
 * recurses into its children. Component fields are only queued in pending_ on the way, and
 * ReadFields works through the queue once index_ knows all the objects. Problems gather in errors_
 * and skip just the part concerned. The queue points into the document, which must stay unchanged
 * until Build returns.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/text/JsonNesting.h"
#include "engine/scene/JsonFieldReader.h"

namespace Engine {
namespace {

// These lists decide which members are accepted and also fill the error messages. A name added
// here without code that reads it would be accepted and have no effect.
constexpr std::string_view kObjectMembers[] = {"name",     "id",        "tag",        "layer",   "active",
                                               "template", "transform", "components", "children"};
constexpr std::string_view kComponentMembers[] = {"type", "enabled", "fields"};
// Used for the message only; ReadTransform itself decides which members it takes.
constexpr std::string_view kTransformMembers[] = {"position", "rotation", "scale"};

template <std::size_t N>
bool Known(std::string_view key, const std::string_view (&members)[N]) {
    for (const std::string_view member : members) {
        if (member == key) {
            return true;
        }
    }
    return false;
}

// Gives the names quoted and separated by commas, such as "type", "enabled", "fields" for a
// component.
template <std::size_t N>
std::string MemberList(const std::string_view (&members)[N]) {
    std::string list;
    for (const std::string_view member : members) {
        list += (list.empty() ? "\"" : ", \"") + std::string(member) + "\"";
    }
    return list;
}

// Reads one value with the field machinery, so that object properties report like fields.
template <class T>
bool ReadValue(const Json& json, const std::string& field, T& value, const FieldReadContext& context) {
    // The reader reports failure only through the error list, so a longer list means that the read
    // failed. The context must therefore have an error list here.
    const std::size_t before = context.errors->size();
    // Reading goes into a copy, so a failed read leaves the caller's value, often a default, as it
    // was.
    T read = value;
    JsonFieldReader::ReadField(json, field, FieldTypeOf<T>::Get(), &read, context);
    if (context.errors->size() != before) {
        return false;
    }
    value = std::move(read);
    return true;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, AssetStore& assets) : world_(&world), assets_(&assets) {}

std::optional<Json> SceneBuilder::Parse(std::string_view text, const std::string& file,
                                        std::vector<ContentError>& errors) {
    // What reads and reports a document recurses through it.
    bool tooDeep = false;
    try {
        Json document = JsonNesting::Parse<Json>(text, kMaxDepth, tooDeep);
        // The flag has to be checked before the document is used: a text that nests too deep is
        // reported through it and not by an exception.
        if (!tooDeep) {
            return document;
        }
        errors.push_back({file, {}, {}, {}, "nests deeper than " + std::to_string(kMaxDepth) + " levels"});
        return std::nullopt;
    } catch (const Json::exception& failure) {
        // A syntax error, or a number too large for any number type (out_of_range).
        std::string message = failure.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its code.
        if (const std::size_t code = message.find("] ");
            message.starts_with("[json.") && code != std::string::npos) {
            // Skips the two characters of "] " as well, so the message starts at the readable
            // part. A message in another form is kept whole.
            message = message.substr(code + 2);
        }
        errors.push_back({file, {}, {}, {}, "not valid JSON: " + message});
        return std::nullopt;
    }
}

void SceneBuilder::Error(const ContentError& place, std::string field, std::string message) {
    // Copying the place keeps the file, object and component already known, so callers add only
    // the field and the message.
    ContentError error = place;
    error.field = std::move(field);
    error.message = std::move(message);
    errors_.push_back(std::move(error));
}

SceneBuild SceneBuilder::Build(const Json& document, const std::string& file, bool activateRoots) {
    file_ = file;
    // State from an earlier Build is dropped, so one builder can serve several documents and an id
    // of one document cannot answer a reference in the next.
    index_ = DocumentIndex();
    pending_.clear();
    topLevel_.clear();
    errors_.clear();
    const ContentError place{file_, {}, {}, {}, {}};
    // The order of the tests matters: operator[] on a const Json requires that the key exists.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        Error(place, {}, "a scene document is an object with a list of \"objects\"");
    } else {
        for (const auto& [key, member] : document.items()) {
            if (key != "objects") {
                Error(place, {}, "unknown member \"" + key + "\" of a scene document (only \"objects\")");
            }
        }
        for (const Json& object : document["objects"]) {
            BuildObject(object, nullptr, DocumentIndex::kTopLevel);
        }
        // Runs after the loop over all objects, so a field of the first object can refer to the
        // last one.
        for (const PendingFields& pending : pending_) {
            ReadFields(pending);
        }
    }
    SceneBuild build;
    for (const TopLevel& top : topLevel_) {
        // The handle is resolved right before use, and an object that no longer exists is left out
        // of the roots.
        if (SceneObject* object = top.object.Get()) {
            // Both must agree: the caller wants active roots, and the document neither switched
            // this object off nor marked it as a template.
            if (activateRoots && top.active) {
                object->SetActive(true);
            }
            build.roots.emplace_back(*object);
        }
    }
    build.errors = std::move(errors_);
    // A moved-from vector has no promised content, so it is cleared explicitly.
    errors_.clear();
    return build;
}

void SceneBuilder::BuildObject(const Json& json, Transform* parent, int parentEntry) {
    ContentError place{file_, {}, {}, {}, {}};
    // Nothing is created for such an entry, and its siblings are still built.
    if (!json.is_object()) {
        Error(place, {}, "expected an object {\"name\": ...}, got " + JsonFieldReader::Describe(json));
        return;
    }
    std::string name;
    if (!json.contains("name") || !json["name"].is_string()) {
        Error(place, {}, "an object needs a \"name\" in quotes");
        name = "(unnamed)";
    } else {
        name = json["name"].get<std::string>();
    }
    SceneObject& object = world_->CreateObject(name, parent);
    const bool topLevel = parent == nullptr;
    if (topLevel) {
        // Inactive until the whole document is read: no hook runs on a half-built object.
        object.SetActive(false);
    }
    // The object enters the index before its properties are read, because the path from the index
    // is what the errors below name it by.
    const int entry = index_.Add(object, parentEntry);
    place.object = index_.PathOf(entry);
    ReadObjectProperties(json, object, place, topLevel);
    if (json.contains("components")) {
        if (!json["components"].is_array()) {
            Error(place, "components",
                  "expected a list, got " + JsonFieldReader::Describe(json["components"]));
        } else {
            for (const Json& component : json["components"]) {
                BuildComponent(component, object, place);
            }
        }
    }
    if (json.contains("children")) {
        if (!json["children"].is_array()) {
            Error(place, "children", "expected a list, got " + JsonFieldReader::Describe(json["children"]));
        } else {
            for (const Json& child : json["children"]) {
                // The child gets the entry number of its parent, from which the index can form its
                // path.
                BuildObject(child, &object.GetTransform(), entry);
            }
        }
    }
}

void SceneBuilder::ReadObjectProperties(const Json& json, SceneObject& object, const ContentError& place,
                                        bool topLevel) {
    // No index is passed, since it is still incomplete at this point; object properties are plain
    // values and need no references.
    const FieldReadContext context{assets_, nullptr, &errors_, place};
    // Both flags are collected first and combined after the loop, so the order of the members does
    // not matter.
    bool active = true;
    bool isTemplate = false;
    for (const auto& [key, value] : json.items()) {
        // The names "name", "components" and "children" pass this check and match no branch below,
        // because BuildObject handles them.
        if (!Known(key, kObjectMembers)) {
            Error(place, {},
                  "unknown member \"" + key + "\" of an object (" + MemberList(kObjectMembers) + ")");
        } else if (key == "id") {
            std::string id;
            // The id is registered only if it could be read. A duplicate is reported, and the
            // object is built all the same.
            if (ReadValue(value, key, id, context) && !index_.AddId(id, object)) {
                Error(place, key, "another object of this document has the id \"" + id + "\"");
            }
        } else if (key == "tag") {
            std::string tag;
            if (ReadValue(value, key, tag, context)) {
                object.SetTag(tag);
            }
        } else if (key == "layer") {
            int layer = 0;
            if (ReadValue(value, key, layer, context)) {
                if (layer < 0 || layer >= SceneObject::kLayerCount) {
                    Error(place, key, "expected a layer from 0 to 31, got " + std::to_string(layer));
                } else {
                    object.SetLayer(layer);
                }
            }
        } else if (key == "active") {
            // The result can be ignored: after a failed read the error is recorded and the object
            // counts as active.
            ReadValue(value, key, active, context);
        } else if (key == "template") {
            ReadValue(value, key, isTemplate, context);
        } else if (key == "transform") {
            ReadTransform(value, object, place);
        }
    }
    // The mere presence of "active" is reported, even when it says false.
    if (isTemplate && json.contains("active")) {
        Error(place, "active", "a template is always inactive; leave \"active\" out");
    }
    // A template stays inactive: it is only there to be copied (SceneTemplate::InstantiateObject).
    active = active && !isTemplate;
    // A top-level object only has its wish noted for the end of Build, while a child can be set
    // now because its top-level object is still inactive.
    if (topLevel) {
        topLevel_.push_back({Handle<SceneObject>(object), active});
    } else {
        object.SetActive(active);
    }
}

void SceneBuilder::ReadTransform(const Json& json, SceneObject& object, const ContentError& place) {
    if (!json.is_object()) {
        Error(place, "transform",
              "expected {\"position\": [x, y, z], \"rotation\": degrees, \"scale\": [x, y, z]}, got " +
                  JsonFieldReader::Describe(json));
        return;
    }
    const FieldReadContext context{assets_, nullptr, &errors_, place};
    Transform& transform = object.GetTransform();
    for (const auto& [key, value] : json.items()) {
        const std::string field = "transform." + key;
        if (key == "position") {
            // Each part starts from the current value and is set only after a good read, so parts
            // that are missing or unreadable keep what the object had.
            Vector3 position = transform.LocalPosition();
            if (ReadValue(value, field, position, context)) {
                transform.SetLocalPosition(position);
            }
        } else if (key == "rotation") {
            float rotation = transform.LocalRotation();
            if (ReadValue(value, field, rotation, context)) {
                transform.SetLocalRotation(rotation);
            }
        } else if (key == "scale") {
            Vector3 scale = transform.LocalScale();
            if (ReadValue(value, field, scale, context)) {
                transform.SetLocalScale(scale);
            }
        } else {
            Error(place, field, "unknown member of a transform (" + MemberList(kTransformMembers) + ")");
        }
    }
}

void SceneBuilder::BuildComponent(const Json& json, SceneObject& object, const ContentError& objectPlace) {
    ContentError place = objectPlace;
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        Error(place, {},
              "a component is {\"type\": name, \"fields\": {...}}, got " + JsonFieldReader::Describe(json));
        return;
    }
    // Set before the type is looked up, so that the errors about an unknown or abstract type name
    // it.
    place.component = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(place.component);
    if (type == nullptr) {
        Error(place, {}, "unknown component type");
        return;
    }
    // Has to come before Create, as an abstract type has no instance to make.
    if (type->IsAbstract()) {
        Error(place, {}, "an abstract component type cannot be placed");
        return;
    }
    Component& component = object.Attach(type->Create());
    const FieldReadContext context{assets_, nullptr, &errors_, place};
    for (const auto& [key, value] : json.items()) {
        if (!Known(key, kComponentMembers)) {
            Error(place, {},
                  "unknown member \"" + key + "\" of a component (" + MemberList(kComponentMembers) + ")");
        } else if (key == "enabled") {
            bool enabled = true;
            // Read at once, unlike the fields, because a flag cannot refer to another object.
            if (ReadValue(value, key, enabled, context)) {
                component.SetEnabled(enabled);
            }
        } else if (key == "fields" && !value.is_object()) {
            Error(place, {},
                  "expected \"fields\": {name: value, ...}, got " + JsonFieldReader::Describe(value));
        }
    }
    if (json.contains("fields") && json["fields"].is_object()) {
        // Only a pointer to the fields is stored, while the place is copied because this local one
        // ends with the call.
        pending_.push_back({Handle<Component>(component), type, &json["fields"], place});
    }
}

void SceneBuilder::ReadFields(const PendingFields& pending) {
    Component* component = pending.component.Get();
    if (component == nullptr) {
        return;
    }
    // This context carries the finished index, which lets references in the fields be resolved.
    const FieldReadContext context{assets_, &index_, &errors_, pending.place};
    for (const auto& [name, value] : pending.fields->items()) {
        const FieldInfo* field = pending.type->FindField(name);
        if (field == nullptr) {
            Error(pending.place, name, pending.type->Name() + " has no field of this name");
        } else if (field->injected) {
            Error(pending.place, name, "this field is filled by injection, not by scene data");
        } else {
            // Reads straight into the component's memory. A problem with one field does not stop
            // the fields after it.
            JsonFieldReader::ReadField(value, name, *field->type, field->address(*component), context);
        }
    }
}

}  // namespace Engine
