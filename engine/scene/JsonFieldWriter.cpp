/*
 * Turns the value of one field into JSON. WriteField makes a writer and hands it to the field's
 * type, which calls back the Write methods that suit the value; their results pass through Emit,
 * which puts them in the innermost open list or, with none open, in result_ for Take. Records go
 * back through WriteField for each of their fields, with the same context. A value that cannot be
 * expressed goes to Error and mostly leaves a null, so writing goes on. The writer keeps only a
 * pointer to the context, which must outlive it.
 */
#include "engine/scene/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/events/PersistentCall.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

JsonFieldWriter::JsonFieldWriter(std::string field, const FieldWriteContext& context)
    : field_(std::move(field)), context_(&context) {}

Json JsonFieldWriter::WriteField(std::string field, const FieldType& type, const void* address,
                                 const FieldWriteContext& context) {
    JsonFieldWriter writer(std::move(field), context);
    type.Write(writer, address);
    return writer.Take();
}

Json JsonFieldWriter::FloatJson(float value) {
    std::array<char, 32> text{};
    // Formatting as a float gives the fewest digits that identify it, and parsing those as a
    // double keeps them: 0.1f becomes "0.1" and then 0.1, where a plain conversion to double would
    // print as 0.10000000149011612.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0.0;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

void JsonFieldWriter::Emit(Json value) {
    // With no list open a second value replaces the first, so a field that writes several values
    // has to open a list.
    if (lists_.empty()) {
        result_ = std::move(value);
    } else {
        lists_.back().push_back(std::move(value));
    }
}

void JsonFieldWriter::EndList() {
    // An EndList without a matching BeginList does nothing, as back() on an empty vector is
    // undefined.
    if (lists_.empty()) {
        return;
    }
    Json list = std::move(lists_.back());
    // The finished list is taken off the stack before it is emitted, so that it lands in the list
    // around it, or in result_ when it was the outermost.
    lists_.pop_back();
    Emit(std::move(list));
}

void JsonFieldWriter::Error(std::string_view problem) {
    // A context without an error list is allowed; the problem is then dropped and the value is
    // written just the same.
    if (context_->errors == nullptr) {
        return;
    }
    // The copied place says where the value belongs; only the field and the message are filled in
    // here.
    ContentError error = context_->place;
    error.field = field_;
    error.message = std::string(problem);
    context_->errors->push_back(std::move(error));
}

void JsonFieldWriter::WriteNumber(double value) {
    // JSON has no form for NaN or infinity. The null keeps the element's position in a list: 1,
    // NaN, 3 becomes [1, null, 3].
    if (!std::isfinite(value)) {
        Error("a number that is not finite cannot be written");
        Emit(nullptr);
        return;
    }
    Emit(value);
}

void JsonFieldWriter::WriteFloat(float value) {
    if (!std::isfinite(value)) {
        Error("a number that is not finite cannot be written");
        Emit(nullptr);
        return;
    }
    Emit(FloatJson(value));
}

void JsonFieldWriter::WriteNumbers(std::span<const float> values) {
    BeginList();
    for (const float value : values) {
        WriteFloat(value);
    }
    EndList();
}

void JsonFieldWriter::WriteEnum(std::int64_t value, std::span<const EnumEntry> names) {
    if (names.empty()) {
        Emit(value);
        return;
    }
    // When two names share a value, the first entry wins. A value without a name is reported but
    // still written as its number, so it is not lost.
    for (const EnumEntry& entry : names) {
        if (entry.value == value) {
            Emit(std::string(entry.name));
            return;
        }
    }
    Error("the value " + std::to_string(value) + " has no name in its enumeration");
    Emit(value);
}

// Looks the object up by address. The result is its reference text, or null after an error when it
// has no entry, which WriteReference relies on.
Json JsonFieldWriter::ObjectReference(const SceneObject* object) {
    if (context_->objects != nullptr) {
        if (const auto found = context_->objects->find(object); found != context_->objects->end()) {
            return found->second;
        }
    }
    Error("refers to " + std::string(object != nullptr ? "\"" + object->Name() + "\"" : "an object") +
          ", which is not among the saved objects");
    return nullptr;
}

void JsonFieldWriter::WriteReference(const Anchored* target) {
    if (target == nullptr) {
        Emit(nullptr);
        return;
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
        Emit(ObjectReference(object));
        return;
    }
    const auto* component = dynamic_cast<const Component*>(target);
    // A target that is neither an object nor a component ends up in the same error as a component
    // whose type is not registered.
    const TypeInfo* type = component != nullptr ? TypeRegistry::Instance().Of(*component) : nullptr;
    if (type == nullptr) {
        Error("refers to a component of an unregistered type");
        Emit(nullptr);
        return;
    }
    Json object = ObjectReference(&component->Object());
    // A component is named through its object, as in {"object": "Root/Panel", "component":
    // "Button"}. Without a reference to the object the whole value becomes null, not a pair with
    // half its content.
    Emit(object.is_null() ? Json(nullptr) : Json{{"object", std::move(object)}, {"component", type->Name()}});
}

void JsonFieldWriter::WriteAsset(const Asset* asset) {
    if (asset == nullptr) {
        Emit(nullptr);
        return;
    }
    if (asset->AssetPath().empty()) {
        Error("an asset made in code has no content path to write");
        Emit(nullptr);
        return;
    }
    Emit(asset->AssetPath());
}

void JsonFieldWriter::WriteRecord(const void* record, const std::type_info& type) {
    const RecordInfo* info = TypeRegistry::Instance().FindRecord(std::type_index(type));
    if (info == nullptr) {
        Error("a field of this type cannot be written as scene data (it is not a registered record)");
        Emit(nullptr);
        return;
    }
    Json object = Json::object();
    for (const RecordFieldInfo& field : info->Fields()) {
        // The dotted name makes errors point into the record: field "speed" of a record in "stats"
        // reports as "stats.speed". The const_cast is there because address takes a mutable
        // pointer; the record is only read.
        object[field.name] = WriteField(field_ + "." + field.name, *field.type,
                                        field.address(const_cast<void*>(record)), *context_);
    }
    Emit(std::move(object));
}

// The JSON's shape carries the argument's type: two numbers are a Vector2, three a Vector3, while
// colors and objects are wrapped in a named member to tell them from plain lists and strings.
Json JsonFieldWriter::ArgumentJson(const Value& argument) {
    struct Visitor {
        JsonFieldWriter& writer;
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool value) const { return value; }
        Json operator()(std::int32_t value) const { return value; }
        Json operator()(float value) const {
            // Written with a decimal point, so that it reads back as a float.
            Json json = FloatJson(value);
            return json;
        }
        Json operator()(const std::string& value) const { return value; }
        Json operator()(const Vector2& v) const { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
        Json operator()(const Vector3& v) const {
            return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
        }
        Json operator()(const Color& c) const {
            return Json{
                {"color", Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)})}};
        }
        Json operator()(const Handle<SceneObject>& object) const {
            return Json{{"object", object == nullptr ? Json(nullptr) : writer.ObjectReference(object.Get())}};
        }
    };
    return std::visit(Visitor{*this}, argument);
}

void JsonFieldWriter::WriteCalls(const std::vector<PersistentCall>& calls) {
    Json list = Json::array();
    for (const PersistentCall& call : calls) {
        Json entry = Json::object();
        // A call without a target is valid and gives null with no error; a target outside the
        // saved objects gives null with one.
        entry["target"] = call.target == nullptr ? Json(nullptr) : ObjectReference(call.target.Get());
        if (!call.component.empty()) {
            entry["component"] = call.component;
        }
        entry["method"] = call.method;
        // Members that hold nothing are left out, so a simple call is just {"target":
        // "Root/Panel", "method": "Show"}.
        if (!std::holds_alternative<std::monostate>(call.argument)) {
            entry["argument"] = ArgumentJson(call.argument);
        }
        if (call.passArgument) {
            entry["passArgument"] = true;
        }
        list.push_back(std::move(entry));
    }
    Emit(std::move(list));
}

}  // namespace Engine
