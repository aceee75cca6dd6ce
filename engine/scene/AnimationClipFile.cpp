/*
 * Turns the JSON of an animation clip into an AnimationClip, keeping what can be read and noting
 * the rest as problems in the request. Load sets the length first, because the times of keys and
 * events are checked against it, and then hands each element of the two lists to ReadTrack or
 * ReadEvent. The place in the file is passed down as `field`, so that a problem can name its exact
 * spot. A key or event that cannot be read is left out while its neighbours stay, and Load gives
 * nullptr only when the file as a whole is no clip.
 */
#include "engine/scene/AnimationClipFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/AssetFileReader.h"

namespace Engine {
namespace {

using Reader = AssetFileReader;

// Builds the list for problem messages from the enum's registered names, so a new property shows
// up in it without a change here.
std::string PropertyNames() {
    std::string names;
    for (const auto& [property, name] : EnumNames<AnimatedProperty>::All()) {
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    return names;
}

// Seconds in their shortest form ("1", "0.25").
std::string Seconds(double seconds) {
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // which fit easily in 32 characters. It adds no terminating zero, so `written.ptr` marks the
    // end.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds);
    return std::string(text.data(), written.ptr);
}

// The property decides which form the JSON must have and which type the value holds: 90 becomes a
// float for Rotation, while Position needs a vector. An empty result means the value was not read,
// and ReadKey then adds no key.
std::optional<AnimationKeyValue> ReadKeyValue(const Reader& reader, const Json& json,
                                              const std::string& field, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale: {
            Vector3 vector;
            return reader.Read(json, field, vector) ? std::optional<AnimationKeyValue>(vector) : std::nullopt;
        }
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Opacity: {
            float number = 0.0f;
            return reader.Read(json, field, number) ? std::optional<AnimationKeyValue>(number) : std::nullopt;
        }
        case AnimatedProperty::Color: {
            Color color;
            return reader.Read(json, field, color) ? std::optional<AnimationKeyValue>(color) : std::nullopt;
        }
        case AnimatedProperty::Active: {
            bool active = false;
            return reader.Read(json, field, active) ? std::optional<AnimationKeyValue>(active) : std::nullopt;
        }
    }
    // Reached only by a property that is none of the cases above.
    return std::nullopt;
}

// A moment of the clip (a key's or an event's time): 0 or more, and within the clip's length,
// since playback never reaches later moments.
bool ReadMoment(const Reader& reader, const Json& json, const std::string& field, double length,
                double& time) {
    if (!reader.Read(json, field, time)) {
        return false;
    }
    if (time < 0.0) {
        reader.Problem(field, "expected a time of 0 or more, got " + JsonFieldReader::Describe(json));
        return false;
    }
    // A moment past the end is reported but still returns true, so its key or event stays in the
    // clip: time 2 in a clip of length 1 gives a problem and is kept. A negative time, above, is
    // dropped.
    if (time > length) {
        reader.Problem(field,
                       "the time " + Seconds(time) + " is past the clip's length of " + Seconds(length));
    }
    return true;
}

void ReadKey(const Reader& reader, const Json& json, const std::string& field, double length,
             AnimationTrack& track) {
    if (!json.is_array() || json.size() != 2) {
        reader.Problem(field, "a key is [time, value], got " + JsonFieldReader::Describe(json));
        return;
    }
    double time = 0.0;
    // The time is read before the value, so a key with both wrong reports only its time.
    if (!ReadMoment(reader, json[0], field + "[0]", length, time)) {
        return;
    }
    if (std::optional<AnimationKeyValue> value =
            ReadKeyValue(reader, json[1], field + "[1]", track.property)) {
        // The time and value go in together, once both have been read, so a track never gets half
        // a key.
        track.Key(time, std::move(*value));
    }
}

void ReadTrack(const Reader& reader, const Json& json, const std::string& field, AnimationClip& clip) {
    if (!json.is_object()) {
        reader.Problem(
            field, "a track is {\"target\": path, \"property\": name, \"keys\": [[time, value], ...]}, got " +
                       JsonFieldReader::Describe(json));
        return;
    }
    // An unknown member is only reported; the track is still read.
    reader.OnlyMembers(json, {"target", "property", "keys"}, field);
    std::string target;
    if (!reader.ReadMember(json, "target", field, target)) {
        return;
    }
    // Checked apart from the read below so that the message can list the names to choose from.
    if (!json.contains("property")) {
        reader.Problem(field, "a track needs \"property\": one of " + PropertyNames());
        return;
    }
    AnimatedProperty property = AnimatedProperty::Position;
    if (!reader.Read(json["property"], Reader::Member(field, "property"), property)) {
        return;
    }
    if (!json.contains("keys")) {
        reader.Problem(field, "a track needs \"keys\": [[time, value], ...]");
        return;
    }
    // Added only now that target and property are read and "keys" is there, so an incomplete track
    // leaves nothing in the clip. The keys below are read straight into this reference, and no
    // other track is added meanwhile.
    AnimationTrack& track = clip.AddTrack(std::move(target), property);
    const std::string keysField = Reader::Member(field, "keys");
    const Json& keys = json["keys"];
    // An empty list has no element for the loop below to complain about, so it is reported here.
    // The track stays in the clip, without keys.
    if (keys.is_array() && keys.empty()) {
        reader.Problem(keysField, "a track needs at least one key");
    }
    reader.ForEachElement(keys, keysField, [&](const Json& key, const std::string& keyField) {
        ReadKey(reader, key, keyField, clip.Length(), track);
    });
}

// An event's argument: the values an action list's call can pass, but no objects (a clip plays
// on whatever object its animator is on).
bool ReadArgument(const Reader& reader, const Json& json, const std::string& field, Value& argument) {
    if (json.is_boolean()) {
        argument = json.get<bool>();
        return true;
    }
    // Must come before is_number, which is true for integers as well: 3 becomes an int32 and 3.5 a
    // float.
    if (json.is_number_integer()) {
        std::int32_t number = 0;
        const bool read = reader.Read(json, field, number);
        argument = number;
        return read;
    }
    if (json.is_number()) {
        float number = 0.0f;
        const bool read = reader.Read(json, field, number);
        argument = number;
        return read;
    }
    if (json.is_string()) {
        argument = json.get<std::string>();
        return true;
    }
    // The number of elements picks the type: [1, 2] is a Vector2 and [1, 2, 3] a Vector3. Four
    // numbers fit neither, so a colour has to be written as {"color": [...]}.
    if (json.is_array() && json.size() == 2) {
        Vector2 vector;
        const bool read = reader.Read(json, field, vector);
        argument = vector;
        return read;
    }
    if (json.is_array() && json.size() == 3) {
        Vector3 vector;
        const bool read = reader.Read(json, field, vector);
        argument = vector;
        return read;
    }
    // "color" must be the only member; an object with more falls through to the problem below.
    if (json.is_object() && json.size() == 1 && json.contains("color")) {
        Color color;
        const bool read = reader.Read(json["color"], field + ".color", color);
        argument = color;
        return read;
    }
    reader.Problem(
        field,
        "expected true, false, a number, a text, [x, y], [x, y, z] or {\"color\": [r, g, b, a]}, got " +
            JsonFieldReader::Describe(json));
    return false;
}

// An event calls its method on components of whatever object plays the clip, so only the name
// can be checked here: some registered component must have it, taking a value when the event
// passes one.
void CheckMethod(const Reader& reader, const std::string& method, bool hasArgument,
                 const std::string& field) {
    // Several types may have a method of this name, so `named` says that one has it and `fits`
    // that at least one agrees about the argument. If one type's Pop takes a value and another's
    // does not, an event is accepted with or without one.
    bool named = false;
    bool fits = false;
    TypeRegistry::Instance().ForEach([&](const TypeInfo& type) {
        if (const MethodInfo* found = type.FindMethod(method)) {
            named = true;
            fits = fits || found->takesArgument == hasArgument;
        }
    });
    if (!named) {
        reader.Problem(field, "no component has a method \"" + method + "\"");
    } else if (!fits) {
        reader.Problem(field, hasArgument
                                  ? "the method \"" + method + "\" takes no argument"
                                  : "the method \"" + method + "\" takes an argument: give \"argument\"");
    }
}

void ReadEvent(const Reader& reader, const Json& json, const std::string& field, AnimationClip& clip) {
    if (!json.is_object() || !json.contains("time") || !json.contains("method")) {
        reader.Problem(field,
                       "an event is {\"time\": seconds, \"method\": name, \"argument\": value, \"target\": "
                       "path}, got " +
                           JsonFieldReader::Describe(json));
        return;
    }
    reader.OnlyMembers(json, {"time", "method", "argument", "target"}, field);
    double time = 0.0;
    std::string method;
    const std::string methodField = Reader::Member(field, "method");
    // The || stops at the first failure, so an event with a bad time is dropped before its method
    // is read.
    if (!ReadMoment(reader, json["time"], Reader::Member(field, "time"), clip.Length(), time) ||
        !reader.Read(json["method"], methodField, method)) {
        return;
    }
    if (method.empty()) {
        reader.Problem(methodField, "expected a method's name, got \"\"");
        return;
    }
    // Without "argument" this stays as constructed; `hasArgument` is what tells CheckMethod
    // whether a value was given.
    Value argument;
    const bool hasArgument = json.contains("argument");
    if (hasArgument && !ReadArgument(reader, json["argument"], Reader::Member(field, "argument"), argument)) {
        return;
    }
    std::string target;
    if (json.contains("target") && !reader.Read(json["target"], Reader::Member(field, "target"), target)) {
        return;
    }
    // Only reports: the event is added even when no method fits. It must run before the next line,
    // which moves `method` away.
    CheckMethod(reader, method, hasArgument, methodField);
    clip.AddEvent(time, std::move(method), std::move(argument), std::move(target));
}

}  // namespace

std::shared_ptr<Asset> AnimationClipFile::Load(AssetRequest& request, std::string& error) {
    const Reader reader(request);
    const std::optional<Json> json = reader.ReadJson(error);
    if (!json) {
        return nullptr;
    }
    // "length" is the one member a clip must have; the others may be missing.
    if (!json->is_object() || !json->contains("length")) {
        error =
            "an animation clip is {\"length\": seconds, \"loop\": true or false, \"tracks\": [...], "
            "\"events\": [...]}";
        return nullptr;
    }
    reader.OnlyMembers(*json, {"length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    // Starts from the clip's own length, which also stays in force when the one in the file is
    // unreadable or negative. Tracks and events are then checked against that.
    double length = clip->Length();
    if (reader.Read((*json)["length"], "length", length)) {
        if (length < 0.0) {
            reader.Problem("length", "expected a length of 0 or more, got " +
                                         JsonFieldReader::Describe((*json)["length"]));
        } else {
            clip->SetLength(length);
        }
    }
    bool loop = false;
    if (reader.ReadMember(*json, "loop", {}, loop)) {
        clip->SetLoop(loop);
    }
    // A missing list is no problem: the clip simply gets no tracks, and likewise no events below.
    if (const auto tracks = json->find("tracks"); tracks != json->end()) {
        reader.ForEachElement(*tracks, "tracks", [&](const Json& track, const std::string& field) {
            ReadTrack(reader, track, field, *clip);
        });
    }
    if (const auto events = json->find("events"); events != json->end()) {
        reader.ForEachElement(*events, "events", [&](const Json& event, const std::string& field) {
            ReadEvent(reader, event, field, *clip);
        });
    }
    return clip;
}

}  // namespace Engine
