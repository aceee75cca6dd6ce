/*
 * Converts a GameConfig to and from a binary record by way of an object graph. Encode builds the
 * graph with ToGraph and hands it to the Writer; Decode lets the Reader rebuild a graph from the
 * bytes and FromGraph picks the members out by name. The nested timings and the level list are
 * graph objects of their own that the root refers to. Class and member names are part of the
 * stored format, so the writing and reading sides must agree on them.
 */
#include "game/sdk/GameConfigBinary.h"

#include <string>
#include <utility>

#include "game/sdk/nrbf/NrbfList.h"
#include "game/sdk/nrbf/NrbfMapper.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfWriter.h"

namespace Kavora::Nrbf {
namespace {

using Codec = BinaryRecord<GameConfig>;

// The index ties each name to the pointer at the same place in AdsMember. A new timing needs an
// entry in both arrays at the same position, or values are written and read under the wrong name.
constexpr const char* kAdsMembers[] = {"DelayLoadBanner", "DelayLoadRV", "DelayLoadInt", "Interstitial",
                                       "RetryTime",       "WaitingTime", "NumOfRetry",   "RetryTimeRV"};

// The members of AdsFrequencyDef in the order of kAdsMembers.
std::int32_t* AdsMember(AdsFrequencyDef& def, std::size_t index) {
    std::int32_t* const members[] = {&def.DelayLoadBanner, &def.DelayLoadRV, &def.DelayLoadInt,
                                     &def.Interstitial,    &def.RetryTime,   &def.WaitingTime,
                                     &def.NumOfRetry,      &def.RetryTimeRV};
    return members[index];
}

MemberType Primitive32() {
    return {BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
}

// Takes its own copy of the timings because AdsMember, shared with ReadAds, needs a non-const
// object. Names, types and values are appended together in one loop, so entry i of each describes
// the same member.
Value AddAds(Graph& graph, std::int32_t library, AdsFrequencyDef def) {
    ClassInfo info{std::string(Codec::kAdsClass), {}, std::vector<MemberType>{}, library};
    ClassObject object;
    for (std::size_t i = 0; i < std::size(kAdsMembers); ++i) {
        info.memberNames.emplace_back(kAdsMembers[i]);
        info.memberTypes->push_back(Primitive32());
        object.members.emplace_back(Primitive::Int32(*AdsMember(def, i)));
    }
    object.classIndex = graph.AddClass(std::move(info));
    return ObjectRef{graph.Add(std::move(object))};
}

Value AddLevels(Graph& graph, const std::vector<std::string>& levels) {
    std::vector<Value> elements;
    elements.reserve(levels.size());
    for (const std::string& level : levels) {
        elements.push_back(graph.AddString(level));
    }
    return List::Add(graph, std::string(Codec::kLevelListClass),
                     {BinaryType::StringArray, PrimitiveType::Null, {}, 0},
                     {BinaryType::String, PrimitiveType::Null, {}, 0}, std::move(elements));
}

AdsFrequencyDef ReadAds(Mapper& mapper, const ClassObject& object) {
    mapper.Charge(sizeof(AdsFrequencyDef));
    AdsFrequencyDef def;
    for (std::size_t i = 0; i < std::size(kAdsMembers); ++i) {
        mapper.Read(object, kAdsMembers[i], *AdsMember(def, i));
    }
    return def;
}

std::vector<std::string> ReadLevels(Mapper& mapper, const Mapper::ListContent& list, std::string_view where) {
    // Null elements read as "".
    mapper.Charge(static_cast<std::size_t>(list.size) * sizeof(std::string));
    // Sized by the list's declared size, not by the number of entries, and charged to the mapper
    // before this allocation. A list of size 3 with entries "a" at index 0 and "c" at index 2
    // gives "a", "", "c". Each index must be below the size, as it is used directly.
    std::vector<std::string> levels(static_cast<std::size_t>(list.size));
    for (const ArrayEntry& entry : list.entries) {
        levels[static_cast<std::size_t>(entry.index)] = mapper.StringAt(entry.value, where).value_or("");
    }
    return levels;
}

}  // namespace

Graph Codec::ToGraph(const GameConfig& config) {
    Graph graph;
    const std::int32_t library = graph.AddLibrary(std::string(kGameLibrary));
    const MemberType string{BinaryType::String, PrimitiveType::Null, {}, 0};
    ClassInfo info{std::string(kRootClass),
                   {"cfgId", "debugCode", "skipEndLevelAds", "adsFrequencyDef", "levelsData",
                    "pushNotificationMinLevel"},
                   std::vector<MemberType>{
                       string,
                       string,
                       {BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
                       {BinaryType::Class, PrimitiveType::Null, std::string(kAdsClass), library},
                       {BinaryType::SystemClass, PrimitiveType::Null, std::string(kLevelListClass), 0},
                       Primitive32()},
                   library};
    ClassObject root;
    // Values are matched to the names and types above by position alone, so these six additions
    // must keep that order: the third one, for instance, is the Boolean declared for
    // skipEndLevelAds.
    root.members.push_back(graph.AddString(config.cfgId));
    root.members.push_back(graph.AddString(config.debugCode));
    root.members.emplace_back(Primitive::Boolean(config.skipEndLevelAds));
    // A none record still adds an empty Value; leaving it out would shift the later members onto
    // the wrong names.
    root.members.push_back(config.adsFrequencyDef ? AddAds(graph, library, *config.adsFrequencyDef)
                                                  : Value{});
    root.members.push_back(config.levelsData ? AddLevels(graph, *config.levelsData) : Value{});
    root.members.emplace_back(Primitive::Int32(config.pushNotificationMinLevel));
    root.classIndex = graph.AddClass(std::move(info));
    // The root goes in last, once the ids of the timings and the list it refers to are known.
    graph.SetRootId(graph.Add(std::move(root)));
    return graph;
}

std::optional<GameConfig> Codec::FromGraph(const Graph& graph, std::size_t streamSize) {
    const ClassObject* root = graph.RootOfClass(kRootClass);
    if (root == nullptr) {
        return std::nullopt;
    }
    Mapper mapper(graph, streamSize);
    GameConfig config;
    mapper.Read(*root, "cfgId", config.cfgId);
    mapper.Read(*root, "debugCode", config.debugCode);
    mapper.Read(*root, "skipEndLevelAds", config.skipEndLevelAds);
    // Two cases differ here: without the member the default stays, while a member that holds no
    // object sets the field to none. The level list below follows the same rule.
    if (const Value* ads = mapper.Member(*root, "adsFrequencyDef")) {
        const ClassObject* object = mapper.ClassAt(*ads, kAdsClass, mapper.Where(*root, "adsFrequencyDef"));
        config.adsFrequencyDef = object != nullptr ? std::optional(ReadAds(mapper, *object)) : std::nullopt;
    }
    if (const Value* levels = mapper.Member(*root, "levelsData")) {
        const std::string where = mapper.Where(*root, "levelsData");
        const auto list = mapper.ListAt(*levels, kLevelListClass, where);
        config.levelsData = list ? std::optional(ReadLevels(mapper, *list, where)) : std::nullopt;
    }
    mapper.Read(*root, "pushNotificationMinLevel", config.pushNotificationMinLevel);
    return config;
}

std::vector<std::uint8_t> Codec::Encode(const GameConfig& config) {
    return Writer::Write(ToGraph(config));
}

// The input's size goes along because the Mapper is built with it. An empty result means that the
// root is not a GameConfig record.
std::optional<GameConfig> Codec::Decode(std::span<const std::uint8_t> bytes) {
    return FromGraph(Reader::Read(bytes), bytes.size());
}

}  // namespace Kavora::Nrbf
