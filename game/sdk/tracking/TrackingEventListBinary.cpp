#include "game/sdk/tracking/TrackingEventListBinary.h"

#include <string>
#include <utility>

#include "game/sdk/nrbf/NrbfList.h"
#include "game/sdk/nrbf/NrbfMapper.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfWriter.h"

namespace Kavora::Nrbf {
namespace {

using Codec = BinaryRecord<std::vector<SDK::TrackingEvent>>;
using SDK::TrackingEvent;

MemberType TypeOf(const std::optional<std::string>& /*member*/) {
    return {BinaryType::String, PrimitiveType::Null, {}, 0};
}

MemberType TypeOf(std::int64_t /*member*/) {
    return {BinaryType::Primitive, PrimitiveType::Int64, {}, 0};
}

Value ValueOf(Graph& graph, const std::optional<std::string>& member) {
    return graph.AddString(member);
}

Value ValueOf(Graph& /*graph*/, std::int64_t member) {
    return Primitive::Int64(member);
}

ClassInfo EventClass(std::int32_t library) {
    ClassInfo info{std::string(Codec::kEventClass), {}, std::vector<MemberType>{}, library};
    const TrackingEvent blank;
    TrackingEvent::VisitMembers(blank, [&info](const char* name, const auto& member) {
        info.memberNames.emplace_back(name);
        info.memberTypes->push_back(TypeOf(member));
    });
    return info;
}

ClassObject EventObject(Graph& graph, std::size_t eventClass, const TrackingEvent& event) {
    ClassObject object{eventClass, {}};
    TrackingEvent::VisitMembers(event, [&](const char* /*name*/, const auto& member) {
        object.members.push_back(ValueOf(graph, member));
    });
    return object;
}

TrackingEvent ReadEvent(Mapper& mapper, const ClassObject& object) {
    mapper.Charge(sizeof(TrackingEvent));
    TrackingEvent event;
    TrackingEvent::VisitMembers(event,
                                [&](const char* name, auto& member) { mapper.Read(object, name, member); });
    return event;
}

}  // namespace

std::string Codec::ListClassName() {
    return "System.Collections.Generic.List`1[[" + std::string(kEventClass) + ", " +
           std::string(kGameLibrary) + "]]";
}

Graph Codec::ToGraph(const std::vector<TrackingEvent>& events) {
    Graph graph;
    const std::int32_t library = graph.AddLibrary(std::string(kGameLibrary));
    const std::size_t eventClass = graph.AddClass(EventClass(library));
    std::vector<Value> elements;
    elements.reserve(events.size());
    for (const TrackingEvent& event : events) {
        elements.emplace_back(ObjectRef{graph.Add(EventObject(graph, eventClass, event))});
    }
    const std::string arrayClass = std::string(kEventClass) + "[]";
    const ObjectRef list = List::Add(
        graph, ListClassName(), {BinaryType::Class, PrimitiveType::Null, arrayClass, library},
        {BinaryType::Class, PrimitiveType::Null, std::string(kEventClass), library}, std::move(elements));
    graph.SetRootId(list.id);
    return graph;
}

std::optional<std::vector<TrackingEvent>> Codec::FromGraph(const Graph& graph, std::size_t streamSize) {
    if (graph.RootOfClass(kRootClass) == nullptr) {
        return std::nullopt;
    }
    Mapper mapper(graph, streamSize);
    const auto list = mapper.ListAt(ObjectRef{graph.RootId()}, kRootClass, "the list of events");
    std::vector<TrackingEvent> events;
    events.reserve(list->entries.size());
    for (const ArrayEntry& entry : list->entries) {
        if (const ClassObject* object =
                mapper.ClassAt(entry.value, kEventClass, "an element of the list of events")) {
            events.push_back(ReadEvent(mapper, *object));
        }
    }
    return events;
}

std::vector<std::uint8_t> Codec::Encode(const std::vector<TrackingEvent>& events) {
    return Writer::Write(ToGraph(events));
}

std::optional<std::vector<TrackingEvent>> Codec::Decode(std::span<const std::uint8_t> bytes) {
    return FromGraph(Reader::Read(bytes), bytes.size());
}

}  // namespace Kavora::Nrbf
