// Reading reflected fields from scene and asset JSON, every problem a ContentError naming the field.
//
// Sections:
//   paths and errors  the entry points, the path to the value being read, errors that name it
//   plain values      booleans, whole numbers in range, numbers, texts, runs of numbers, enumerations
//   lists             a list's size and its elements
//   references        objects and components by their path in the document, assets by content path
//   records           a registered record's members, a member it lacks reported
//   action lists      persistent calls: their target, method and argument, checked up front

#include "engine/scene/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/events/PersistentCall.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/DocumentIndex.h"

namespace Engine {
namespace {

// Counted in bytes of the JSON text, so the opening quote of a long string is among the 40 that
// Describe shows before the "...".
constexpr std::size_t kLongestShownValue = 40;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Gives "A", "B" with the quotes, for the message of ReadEnum.
std::string NameList(std::span<const EnumEntry> names) {
    std::string list;
    for (const EnumEntry& entry : names) {
        list += (list.empty() ? "" : ", ") + Quoted(entry.name);
    }
    return list;
}

// The registry's name of a component class, or a phrase for classes it does not know.
std::string ComponentTypeName(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    return info != nullptr ? info->Name() : std::string("the field's component type");
}

// The finite test is needed because floor leaves infinity unchanged, which would then pass as
// whole.
bool IsWhole(double value) {
    return std::isfinite(value) && std::floor(value) == value;
}

}  // namespace

// ---- paths and errors ----

JsonFieldReader::JsonFieldReader(const Json& value, std::string field, const FieldReadContext& context)
    : field_(std::move(field)), context_(&context) {
    // The bottom level is the field itself and has neither member nor index. The reader keeps
    // pointers to the JSON and to the context, so both must outlive it.
    levels_.push_back({&value, {}, kNoIndex});
}

void JsonFieldReader::ReadField(const Json& value, std::string field, const FieldType& type, void* address,
                                const FieldReadContext& context) {
    JsonFieldReader reader(value, std::move(field), context);
    // Control goes back and forth here: the field type picks the Read call that suits it, and that
    // call reads whatever value is on top of the reader's levels.
    type.Read(reader, address);
}

void JsonFieldReader::ReadRecordMembers(const Json& value, std::string field, void* record,
                                        const RecordInfo& info, const FieldReadContext& context) {
    JsonFieldReader reader(value, std::move(field), context);
    reader.ReadMembers(record, info);
}

std::string JsonFieldReader::Describe(const Json& value) {
    // An indent of -1 keeps the text on one line. The replace handler matters because dump throws
    // on invalid UTF-8 by default, and a bad text must not break the message about it.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kLongestShownValue) {
        text = text.substr(0, kLongestShownValue) + "...";
    }
    return text;
}

void JsonFieldReader::Enter(const Json& value, std::string_view member) {
    // Only a view of the member name is stored, so the name must stay alive until the matching
    // Leave.
    levels_.push_back({&value, member, kNoIndex});
}

void JsonFieldReader::Leave() {
    // The bottom level stays, so Current always has a value to refer to.
    if (levels_.size() > 1) {
        levels_.pop_back();
    }
}

std::string JsonFieldReader::FieldPath() const {
    std::string path = field_;
    // Starts at 1 because level 0 is already spelled by field_. With field "onClick", an element
    // level of index 1 and a member level "target", the path grows from "onClick" to "onClick[1]"
    // to "onClick[1].target".
    for (std::size_t i = 1; i < levels_.size(); ++i) {
        const Level& level = levels_[i];
        path += level.index == kNoIndex ? "." + std::string(level.member)
                                        : "[" + std::to_string(level.index) + "]";
    }
    // A record read as a whole (an asset file's fields) names its members without a leading ".".
    return path.starts_with('.') ? path.substr(1) : path;
}

void JsonFieldReader::Error(std::string_view problem) {
    // Without an error list problems are dropped, but the Read methods still return false.
    if (context_->errors == nullptr) {
        return;
    }
    // File, object and component come from the context's place; only the field and the message are
    // filled in for each problem.
    ContentError error = context_->place;
    error.field = FieldPath();
    error.message = std::string(problem);
    context_->errors->push_back(std::move(error));
}

// Its result is false in every case, so a reader can report and fail in one return statement.
bool JsonFieldReader::Expected(std::string_view what) {
    Error("expected " + std::string(what) + ", got " + Describe(Current()));
    return false;
}

// ---- plain values ----

bool JsonFieldReader::ReadBool(bool& value) {
    if (!Current().is_boolean()) {
        return Expected("true or false");
    }
    value = Current().get<bool>();
    return true;
}

bool JsonFieldReader::ReadInteger(std::int64_t& value, std::int64_t minimum, std::int64_t maximum) {
    const Json& json = Current();
    // Spelled out only for a message.
    const auto range = [&] {
        return "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    };
    // Unsigned values must be taken first, because is_number_integer is true for them as well.
    // Read as int64, a value of 2^63 or more would turn negative. Comparing as uint64 refuses it
    // before the cast.
    if (json.is_number_unsigned()) {
        const auto read = json.get<std::uint64_t>();
        if (read > static_cast<std::uint64_t>(maximum)) {
            return Expected(range());
        }
        value = static_cast<std::int64_t>(read);
        return true;
    }
    if (json.is_number_integer()) {
        const auto read = json.get<std::int64_t>();
        if (read < minimum || read > maximum) {
            return Expected(range());
        }
        value = read;
        return true;
    }
    // A number written with a point or exponent is accepted when it is whole: 5.0 and 1e3 pass,
    // 2.5 does not. The tests run from left to right so that the cast to int64 is reached only by
    // a value that fits; casting NaN, infinity or a larger double would be undefined.
    if (json.is_number_float()) {
        const auto read = json.get<double>();
        // 2^63 is the first double past the int64 range.
        if (!IsWhole(read) || read < static_cast<double>(minimum) || read >= 9223372036854775808.0 ||
            static_cast<std::int64_t>(read) > maximum) {
            return Expected(range());
        }
        value = static_cast<std::int64_t>(read);
        return true;
    }
    return Expected("a whole number");
}

bool JsonFieldReader::ReadUnsigned(std::uint64_t& value, std::uint64_t maximum) {
    const Json& json = Current();
    const auto range = [&] { return "a whole number from 0 to " + std::to_string(maximum); };
    if (json.is_number_unsigned()) {
        value = json.get<std::uint64_t>();
        return value <= maximum || Expected(range());
    }
    if (json.is_number_integer()) {
        return Expected(range());  // a negative one: unsigned JSON integers were handled above
    }
    if (json.is_number_float()) {
        const auto read = json.get<double>();
        // The large literal is 2^64, the first double past the uint64 range. It is tested before
        // the cast for the same reason as in ReadInteger.
        if (!IsWhole(read) || read < 0.0 || read >= 18446744073709551616.0 ||
            static_cast<std::uint64_t>(read) > maximum) {
            return Expected(range());
        }
        value = static_cast<std::uint64_t>(read);
        return true;
    }
    return Expected("a whole number");
}

bool JsonFieldReader::ReadNumber(double& value) {
    // Whole numbers count as numbers too, so 3 is read as 3.0.
    if (!Current().is_number()) {
        return Expected("a number");
    }
    value = Current().get<double>();
    return true;
}

bool JsonFieldReader::ReadString(std::string& value) {
    if (!Current().is_string()) {
        return Expected("a text in quotes");
    }
    value = Current().get<std::string>();
    return true;
}

bool JsonFieldReader::ReadNumbers(std::span<float> values, std::size_t optional) {
    const Json& json = Current();
    const std::size_t most = values.size();
    // The optional values are the last ones. Four values with one optional accept a list of 3 or
    // 4; the min keeps the subtraction from wrapping when optional exceeds the size.
    const std::size_t least = most - std::min(optional, most);
    const auto what = [&] {
        return least == most
                   ? "a list of " + std::to_string(most) + " numbers"
                   : "a list of " + std::to_string(least) + " or " + std::to_string(most) + " numbers";
    };
    if (!json.is_array() || json.size() < least || json.size() > most) {
        return Expected(what());
    }
    // Checked whole before any value is set: a list that does not fit leaves the values as they were.
    for (const Json& number : json) {
        if (!number.is_number()) {
            return Expected(what());
        }
        // JSON numbers are doubles here, and one such as 1e39 does not fit a float; converting it
        // below would be undefined.
        if (std::fabs(number.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            return Expected(what() + " in the range of a float");
        }
    }
    // Runs over the list's size, not the span's: for [1, 0, 0] read into four values, the fourth
    // keeps what the caller put there.
    for (std::size_t i = 0; i < json.size(); ++i) {
        values[i] = static_cast<float>(json[i].get<double>());
    }
    return true;
}

bool JsonFieldReader::ReadEnum(std::int64_t& value, std::span<const EnumEntry> names, std::int64_t minimum,
                               std::int64_t maximum) {
    if (names.empty()) {
        return ReadInteger(value, minimum, maximum);  // an enumeration without declared names
    }
    // Once names are declared, only an exact, case-sensitive name is accepted. The number behind a
    // name is refused like any other wrong value.
    if (Current().is_string()) {
        const auto& text = Current().get_ref<const std::string&>();
        for (const EnumEntry& entry : names) {
            if (entry.name == text) {
                value = entry.value;
                return true;
            }
        }
    }
    return Expected("one of " + NameList(names));
}

// ---- lists ----

std::optional<std::size_t> JsonFieldReader::ReadListSize() {
    // An empty list returns 0 and a value that is no list returns nullopt, so callers can tell
    // "make it empty" from "leave it alone".
    if (!Current().is_array()) {
        Expected("a list");
        return std::nullopt;
    }
    return Current().size();
}

void JsonFieldReader::EnterElement(std::size_t index) {
    // The index must be below the size from ReadListSize, as at() throws past the end. Every
    // element entered needs a Leave before the next one, or the next index would be looked up
    // inside this element.
    levels_.push_back({&Current().at(index), {}, index});
}

// ---- references ----

bool JsonFieldReader::ReadObjectAt(SceneObject*& target) {
    if (!Current().is_string()) {
        return Expected("an object's path (\"Root/Child\") or id (\"#id\")");
    }
    // Tested after the type, so a value that is no text gets the message about its form even where
    // scene objects are not available.
    if (context_->objects == nullptr) {
        Error("only scene documents can refer to scene objects");
        return false;
    }
    std::string error;
    target = context_->objects->Find(Current().get_ref<const std::string&>(), error);
    if (target == nullptr) {
        Error(error);
        return false;
    }
    return true;
}

bool JsonFieldReader::ReadObjectReference(SceneObject*& target) {
    // Null is a valid value that clears the reference. ReadObjectAt refuses null, which is why the
    // places that need an actual object call it directly.
    if (Current().is_null()) {
        target = nullptr;
        return true;
    }
    return ReadObjectAt(target);
}

bool JsonFieldReader::ReadComponentReference(Anchored*& target, const std::type_info& type,
                                             ComponentFilter accepts) {
    const Json& json = Current();
    if (json.is_null()) {
        target = nullptr;
        return true;
    }
    if (!json.is_string() && !json.is_object()) {
        return Expected("an object's path, or {\"object\": path, \"component\": type}");
    }
    const TypeInfo* named = nullptr;
    SceneObject* object = nullptr;
    if (json.is_string()) {
        if (!ReadObjectAt(object)) {
            return false;
        }
    } else {
        // Unknown members are looked for before the required ones, so a misspelled "componnet" is
        // named in the message instead of being reported as a missing "component".
        for (const auto& [key, member] : json.items()) {
            if (key != "object" && key != "component") {
                Error("unknown member \"" + key + "\" of a component reference (\"object\", \"component\")");
                return false;
            }
        }
        if (!json.contains("object") || !json.contains("component") || !json["component"].is_string()) {
            return Expected("{\"object\": path, \"component\": type}");
        }
        const std::string& typeName = json["component"].get_ref<const std::string&>();
        named = TypeRegistry::Instance().Find(typeName);
        if (named == nullptr) {
            Error("unknown component type " + Quoted(typeName));
            return false;
        }
        // Entering the member makes an error from ReadObjectAt point at ".object" rather than at
        // the whole reference.
        Enter(json["object"], "object");
        const bool found = ReadObjectAt(object);
        Leave();
        if (!found) {
            return false;
        }
    }
    // A plain path takes the first component the field accepts. With a named type, components that
    // are not of it or derived from it are skipped, and the first match decides.
    for (const auto& component : object->Components()) {
        const TypeInfo* info = TypeRegistry::Instance().Of(*component);
        if (named != nullptr && (info == nullptr || !info->IsA(*named))) {
            continue;
        }
        if (accepts(*component)) {
            target = component.get();
            return true;
        }
        // The named component exists but the field cannot hold it. That is reported at once,
        // without trying later components of the same type, so the message can say what is really
        // wrong.
        if (named != nullptr) {
            Error("the " + named->Name() + " of " + Quoted(object->Name()) + " is not " +
                  ComponentTypeName(type));
            return false;
        }
    }
    Error(Quoted(object->Name()) + " has no " + (named != nullptr ? named->Name() : ComponentTypeName(type)) +
          " component");
    return false;
}

bool JsonFieldReader::ReadAsset(std::shared_ptr<Asset>& asset, const std::type_info& type,
                                AssetFilter accepts) {
    const Json& json = Current();
    if (json.is_null()) {
        asset = nullptr;
        return true;
    }
    if (!json.is_string()) {
        return Expected("a content path in quotes");
    }
    if (context_->assets == nullptr) {
        Error("no asset store to load assets from");
        return false;
    }
    const std::string& path = json.get_ref<const std::string&>();
    std::string error;
    // Loaded into a local and moved to the field only after the filter accepts it, so a failed
    // load or an asset of the wrong kind leaves the field's asset in place.
    std::shared_ptr<Asset> loaded = context_->assets->Load(type, path, error);
    if (!loaded) {
        Error("cannot load " + Quoted(path) + ": " + error);
        return false;
    }
    if (!accepts(*loaded)) {
        Error(Quoted(path) + " is not " + AssetStore::KindName(type));
        return false;
    }
    asset = std::move(loaded);
    return true;
}

// ---- records ----

void JsonFieldReader::ReadRecord(void* record, const std::type_info& type) {
    // Record types are found by their C++ type; one that was never registered has no known fields,
    // so nothing in it can be set.
    const RecordInfo* info = TypeRegistry::Instance().FindRecord(std::type_index(type));
    if (info == nullptr) {
        Error("a field of this type cannot be set from scene data (it is not a registered record)");
        return;
    }
    ReadMembers(record, *info);
}

void JsonFieldReader::ReadMembers(void* record, const RecordInfo& info) {
    if (!Current().is_object()) {
        Expected("an object with the fields of " + info.Name());
        return;
    }
    // The JSON's members drive the reading, not the record's fields: a field the JSON leaves out
    // keeps its value without an error, and a key the record lacks is reported while the others
    // are still read.
    for (const auto& [key, member] : Current().items()) {
        Enter(member, key);
        if (const RecordFieldInfo* field = info.FindField(key)) {
            // The field's type calls back into this same reader with the member on top, which is
            // how records and lists nest. It must leave as many levels as it enters, or the Leave
            // below would drop the wrong one.
            field->type->Read(*this, field->address(record));
        } else {
            Error(info.Name() + " has no field of this name");
        }
        Leave();
    }
}

// ---- action lists ----

void JsonFieldReader::ReadCalls(std::vector<PersistentCall>& calls, bool passesArgument) {
    const std::optional<std::size_t> size = ReadListSize();
    if (!size) {
        return;
    }
    // Collected aside and moved over at the end, so the new calls replace the old ones instead of
    // adding to them. An empty list clears them; a value that is no list leaves them alone.
    std::vector<PersistentCall> read;
    for (std::size_t i = 0; i < *size; ++i) {
        EnterElement(i);
        PersistentCall call;
        ReadCall(call, passesArgument);
        read.push_back(std::move(call));
        Leave();
    }
    calls = std::move(read);
}

void JsonFieldReader::ReadCall(PersistentCall& call, bool passesArgument) {
    const Json& json = Current();
    if (!json.is_object()) {
        Expected("a call {\"target\": path, \"method\": name}");
        return;
    }
    // An unknown member is reported under its own name, and the call is read on, so several
    // mistakes in one call show up in a single pass.
    for (const auto& [key, member] : json.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "argument" &&
            key != "passArgument") {
            Enter(member, key);
            Error(
                "unknown member of a call (\"target\", \"component\", \"method\", \"argument\", "
                "\"passArgument\")");
            Leave();
        }
    }
    bool complete = true;
    // Reads one member with its level entered, so errors name it. A missing member gives false
    // without an error, which leaves it to the caller whether that matters.
    const auto member = [&](const char* name, auto read) {
        if (!json.contains(name)) {
            return false;
        }
        Enter(json[name], name);
        const bool ok = read();
        Leave();
        return ok;
    };
    // The one place where a missing target or method is reported, since the helper stays silent
    // about them.
    if (!json.contains("target") || !json.contains("method")) {
        Error("a call needs a \"target\" and a \"method\"");
        complete = false;
    }
    SceneObject* target = nullptr;
    // The helper stands to the left of && on purpose: the other way round, an earlier failure
    // would short-circuit the read, and neither the target nor its errors would be seen.
    complete = member("target", [&] { return ReadObjectAt(target); }) && complete;
    call.target = Handle<SceneObject>(target);
    complete = member("method", [&] { return ReadString(call.method); }) && complete;
    // Optional, so the result is not added to `complete`. A component name narrows the search in
    // CheckCall to components of that type.
    member("component", [&] {
        if (!ReadString(call.component)) {
            return false;
        }
        if (TypeRegistry::Instance().Find(call.component) == nullptr) {
            Error("unknown component type " + Quoted(call.component));
            return false;
        }
        return true;
    });
    member("argument", [&] { return ReadArgument(call.argument); });
    // Goes by whether the member is present, not by whether it was read. A malformed argument then
    // gets its own error without a second one claiming that the method was given none.
    const bool hasArgument = json.contains("argument");
    member("passArgument", [&] {
        if (!ReadBool(call.passArgument)) {
            return false;
        }
        if (call.passArgument && !passesArgument) {
            Error("this action list has no value to pass on");
            // Cleared so the stored call does not ask for a value this list never supplies;
            // CheckCall then sees the call as passing nothing.
            call.passArgument = false;
        }
        return true;
    });
    // The method lookup needs both a found target and a method name; without them it would only
    // add errors that follow from those already reported.
    if (complete) {
        CheckCall(call, hasArgument || call.passArgument);
    }
}

bool JsonFieldReader::ReadArgument(Value& argument) {
    const Json& json = Current();
    // The way the JSON is written picks the argument's type: 5 becomes an int32, 5.0 a float, "5"
    // a text and [1, 2] a Vector2. No method signature is consulted here.
    if (json.is_boolean()) {
        argument = json.get<bool>();
        return true;
    }
    if (json.is_number_integer()) {
        std::int64_t value = 0;
        // Read as int64 with int32 limits, so 3000000000 is an error instead of wrapping in the
        // cast below.
        if (!ReadInteger(value, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        argument = static_cast<std::int32_t>(value);
        return true;
    }
    if (json.is_number_float()) {
        argument = static_cast<float>(json.get<double>());
        return true;
    }
    if (json.is_string()) {
        argument = json.get<std::string>();
        return true;
    }
    if (json.is_array() && (json.size() == 2 || json.size() == 3)) {
        std::array<float, 3> numbers{};
        // The span is cut to the list's size, so with nothing optional the size always fits and
        // only an element can fail.
        if (!ReadNumbers(std::span<float>(numbers.data(), json.size()), 0)) {
            return false;
        }
        argument = json.size() == 2 ? Value(Vector2{numbers[0], numbers[1]})
                                    : Value(Vector3{numbers[0], numbers[1], numbers[2]});
        return true;
    }
    if (json.is_object() && json.size() == 1 && json.contains("color")) {
        // The fourth number is optional and starts at 1: {"color": [1, 0.5, 0]} becomes Color{1,
        // 0.5, 0, 1}.
        std::array<float, 4> numbers{1.0f, 1.0f, 1.0f, 1.0f};
        Enter(json["color"], "color");
        const bool ok = ReadNumbers(numbers, 1);
        Leave();
        if (ok) {
            argument = Color{numbers[0], numbers[1], numbers[2], numbers[3]};
        }
        return ok;
    }
    if (json.is_object() && json.size() == 1 && json.contains("object")) {
        SceneObject* object = nullptr;
        Enter(json["object"], "object");
        // Null is allowed here, unlike for a call's target, so {"object": null} passes an empty
        // handle as the argument.
        const bool ok = ReadObjectReference(object);
        Leave();
        if (ok) {
            argument = Handle<SceneObject>(object);
        }
        return ok;
    }
    return Expected(
        "true, false, a number, a text, [x, y], [x, y, z], {\"color\": [r, g, b, a]} or {\"object\": path}");
}

// A call that could never run is an error of the document, not of the moment it is invoked.
void JsonFieldReader::CheckCall(const PersistentCall& call, bool hasArgument) {
    const SceneObject* target = call.target.Get();
    if (target == nullptr) {
        return;
    }
    const MethodInfo* method = nullptr;
    // The first component that has the method wins and its signature is the one checked; later
    // components are not tried, even if theirs would fit the argument better.
    for (const auto& component : target->Components()) {
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        if (type == nullptr || (!call.component.empty() && !type->IsA(call.component))) {
            continue;
        }
        if (const MethodInfo* found = type->FindMethod(call.method)) {
            method = found;
            break;
        }
    }
    // Worded for both cases: "no component" when any would do, "no Image component" when the call
    // names Image.
    const std::string receivers =
        call.component.empty() ? "no component" : "no " + call.component + " component";
    if (method == nullptr) {
        Error(receivers + " of " + Quoted(target->Name()) + " has a method " + Quoted(call.method));
    } else if (hasArgument && !method->takesArgument) {
        Error(Quoted(call.method) + " takes no argument");
    } else if (!hasArgument && method->takesArgument) {
        Error(Quoted(call.method) + " takes an argument: give \"argument\" or \"passArgument\": true");
    }
}

}  // namespace Engine
