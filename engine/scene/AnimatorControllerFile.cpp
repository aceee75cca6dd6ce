/*
 * Builds an AnimatorController from its JSON file: parameters first, then states, the default
 * state and the transitions. List elements go to the Read functions, which check the element's
 * shape, read its members through the shared AssetFileReader and add the result to the controller.
 * Problems collect in the request while loading goes on; unreadable JSON or a root without
 * "states" ends it with nullptr. A parameter or state survives a bad optional member, a transition
 * does not.
 */
#include "engine/scene/AnimatorControllerFile.h"

#include <cstdint>
#include <optional>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/AssetFileReader.h"

namespace Engine {
namespace {

using Reader = AssetFileReader;

// Name and type must both be read for the parameter to be added. A default that does not fit is
// reported, but the parameter is still added with the value AnimatorParameter starts with.
void ReadParameter(const Reader& reader, const Json& json, const std::string& field,
                   AnimatorController& controller) {
    if (!json.is_object() || !json.contains("name") || !json.contains("type")) {
        reader.Problem(field,
                       "a parameter is {\"name\": text, \"type\": \"Trigger\", \"Bool\", \"Int\" or "
                       "\"Float\", \"default\": value}, got " +
                           JsonFieldReader::Describe(json));
        return;
    }
    reader.OnlyMembers(json, {"name", "type", "default"}, field);
    AnimatorParameter parameter;
    // The || stops at the first failure, so a bad name hides a bad type. The type comes before the
    // default because it picks which default field is filled.
    if (!reader.Read(json["name"], Reader::Member(field, "name"), parameter.name) ||
        !reader.Read(json["type"], Reader::Member(field, "type"), parameter.type)) {
        return;
    }
    const std::string defaultField = Reader::Member(field, "default");
    switch (parameter.type) {
        case AnimatorParameterType::Trigger:
            if (json.contains("default")) {
                reader.Problem(defaultField, "a trigger has no default: it starts unset");
            }
            break;
        case AnimatorParameterType::Bool:
            reader.ReadMember(json, "default", field, parameter.defaultBool);
            break;
        case AnimatorParameterType::Int:
            reader.ReadMember(json, "default", field, parameter.defaultInt);
            break;
        case AnimatorParameterType::Float:
            reader.ReadMember(json, "default", field, parameter.defaultFloat);
            break;
    }
    controller.AddParameter(std::move(parameter));
}

void ReadState(const Reader& reader, const Json& json, const std::string& field,
               AnimatorController& controller) {
    if (!json.is_object() || !json.contains("name")) {
        reader.Problem(field, "a state is {\"name\": text, \"clip\": content path, \"speed\": number}, got " +
                                  JsonFieldReader::Describe(json));
        return;
    }
    reader.OnlyMembers(json, {"name", "clip", "speed"}, field);
    std::string name;
    if (!reader.Read(json["name"], Reader::Member(field, "name"), name)) {
        return;
    }
    // ReadTransition turns a "from" of "any" into a flag, so a state with this name could not be
    // the named start of a transition. The whole state is dropped.
    if (name == AnimatorControllerFile::kAnyState) {
        reader.Problem(Reader::Member(field, "name"),
                       "\"any\" is not a state's name: transitions say \"from\": \"any\" for any state");
        return;
    }
    // A state whose clip does not load still takes part in the transitions, without a clip.
    std::shared_ptr<const AnimationClip> clip;
    reader.ReadMember(json, "clip", field, clip);
    double speed = 1.0;
    reader.ReadMember(json, "speed", field, speed);
    controller.AddState(std::move(name), std::move(clip), speed);
}

// The value a condition compares with, as its mode needs it: none for a trigger, true or false for
// a bool, a number otherwise.
bool ReadConditionValue(const Reader& reader, const Json& json, const std::string& field,
                        AnimatorCondition& condition) {
    const auto value = json.find("value");
    const std::string valueField = Reader::Member(field, "value");
    // A stray value fails the condition and so costs the whole transition, while a trigger
    // parameter with a stray default is still added.
    if (condition.mode == AnimatorConditionMode::TriggerSet) {
        if (value != json.end()) {
            reader.Problem(valueField, "a TriggerSet condition takes no value");
            return false;
        }
        return true;
    }
    if (value == json.end()) {
        reader.Problem(field, condition.mode == AnimatorConditionMode::BoolIs
                                  ? "a BoolIs condition needs \"value\": true or false"
                                  : "this condition needs \"value\": the number to compare with");
        return false;
    }
    if (condition.mode == AnimatorConditionMode::BoolIs) {
        return reader.Read(*value, valueField, condition.flag);
    }
    return reader.Read(*value, valueField, condition.threshold);
}

// Adds the condition only when parameter, mode and value were all read. It returns nothing:
// ReadTransition learns of a failure from the growth of the problem list, so a path that leaves
// the condition out must report a problem. An unknown member is a problem too and also drops the
// transition.
void ReadCondition(const Reader& reader, const Json& json, const std::string& field,
                   AnimatorTransition& transition) {
    if (!json.is_object() || !json.contains("parameter") || !json.contains("mode")) {
        reader.Problem(field, "a condition is {\"parameter\": name, \"mode\": name, \"value\": value}, got " +
                                  JsonFieldReader::Describe(json));
        return;
    }
    reader.OnlyMembers(json, {"parameter", "mode", "value"}, field);
    AnimatorCondition condition;
    if (reader.Read(json["parameter"], Reader::Member(field, "parameter"), condition.parameter) &&
        reader.Read(json["mode"], Reader::Member(field, "mode"), condition.mode) &&
        ReadConditionValue(reader, json, field, condition)) {
        transition.When(std::move(condition));
    }
}

void ReadTransition(const Reader& reader, const Json& json, const std::string& field,
                    AnimatorController& controller) {
    if (!json.is_object() || !json.contains("from") || !json.contains("to")) {
        reader.Problem(field,
                       "a transition is {\"from\": a state or \"any\", \"to\": a state, \"conditions\": "
                       "[...], \"exitTime\": number, \"toSelf\": true or false}, got " +
                           JsonFieldReader::Describe(json));
        return;
    }
    // Unknown members of the transition itself are reported before the counting below starts, so
    // they do not drop it.
    reader.OnlyMembers(json, {"from", "to", "conditions", "exitTime", "toSelf"}, field);
    AnimatorTransition transition;
    if (!reader.Read(json["from"], Reader::Member(field, "from"), transition.from) ||
        !reader.Read(json["to"], Reader::Member(field, "to"), transition.to)) {
        return;
    }
    // From here on the flag alone says "any"; the name is emptied so that the word is not taken
    // for a state.
    if (transition.from == AnimatorControllerFile::kAnyState) {
        transition.from.clear();
        transition.fromAnyState = true;
    }
    // A transition missing a part it was written with would fire when it should not: drop it.
    bool complete = true;
    if (const auto conditions = json.find("conditions"); conditions != json.end()) {
        // A problem added while the conditions are read marks the transition incomplete: with 2
        // problems before and one condition without a mode, the size is 3 and the transition is
        // dropped. A "conditions" that is not a list does the same; an empty list passes.
        const std::size_t before = reader.Request().problems.size();
        reader.ForEachElement(*conditions, Reader::Member(field, "conditions"),
                              [&](const Json& condition, const std::string& conditionField) {
                                  ReadCondition(reader, condition, conditionField, transition);
                              });
        complete = reader.Request().problems.size() == before;
    }
    if (const auto exitTime = json.find("exitTime"); exitTime != json.end()) {
        double normalized = 0.0;
        const std::string exitField = Reader::Member(field, "exitTime");
        if (!reader.Read(*exitTime, exitField, normalized)) {
            complete = false;
        } else if (normalized < 0.0) {
            // A value of -0.5 is a number and gets past Read, but is refused here; 0 passes.
            reader.Problem(exitField, "expected 0 or more, got " + JsonFieldReader::Describe(*exitTime));
            complete = false;
        } else {
            transition.AtExitTime(normalized);
        }
    }
    // ReadMember stands on the left of && so that a bad "toSelf" is reported even when the
    // transition is already incomplete.
    complete = reader.ReadMember(json, "toSelf", field, transition.canTransitionToSelf) && complete;
    if (complete) {
        controller.AddTransition(std::move(transition));
    }
}

}  // namespace

std::shared_ptr<Asset> AnimatorControllerFile::Load(AssetRequest& request, std::string& error) {
    const Reader reader(request);
    const std::optional<Json> json = reader.ReadJson(error);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object() || !json->contains("states")) {
        error =
            "an animator controller is {\"parameters\": [...], \"states\": [...], \"defaultState\": name, "
            "\"transitions\": [...]}";
        return nullptr;
    }
    reader.OnlyMembers(*json, {"parameters", "states", "defaultState", "transitions"});
    auto controller = std::make_shared<AnimatorController>();
    // An absent list is skipped without a problem. The member's name starts the place, so the
    // second state is reported as "states[1]".
    const auto each = [&](const char* member, auto read) {
        if (const auto list = json->find(member); list != json->end()) {
            reader.ForEachElement(*list, member, [&](const Json& element, const std::string& field) {
                read(reader, element, field, *controller);
            });
        }
    };
    each("parameters", ReadParameter);
    each("states", ReadState);
    // A "states" that is not a list was already reported by ForEachElement, so only the empty list
    // is left to catch. The controller is still returned.
    if ((*json)["states"].is_array() && (*json)["states"].empty()) {
        reader.Problem("states", "a controller needs at least one state");
    }
    std::string defaultState;
    // True for an absent member too, so the controller is then given an empty name; a value that
    // does not fit skips the call.
    if (reader.ReadMember(*json, "defaultState", {}, defaultState)) {
        controller->SetDefaultState(std::move(defaultState));
    }
    each("transitions", ReadTransition);
    // Asked for last, when everything that could be read has been added. The empty field places
    // these problems at the file itself.
    for (std::string& problem : controller->Problems()) {
        reader.Problem({}, std::move(problem));
    }
    return controller;
}

}  // namespace Engine
