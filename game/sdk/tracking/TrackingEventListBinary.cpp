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

ClassInfo EventClass(std::int32_t library) {
    const MemberType string{BinaryType::String, PrimitiveType::Null, {}, 0};
    return {std::string(Codec::kEventClass),
            {"eventName", "value", "timeInMs", "id", "cfgId", "appVersion", "level"},
            std::vector<MemberType>{string,
                                    string,
                                    {BinaryType::Primitive, PrimitiveType::Int64, {}, 0},
                                    string,
                                    string,
                                    string,
                                    string},
            library};
}

TrackingEvent ReadEvent(Mapper& mapper, const ClassObject& object) {
    mapper.Charge(sizeof(TrackingEvent));
    TrackingEvent event;
    mapper.Read(object, "eventName", event.eventName);
    mapper.Read(object, "value", event.value);
    mapper.Read(object, "timeInMs", event.timeInMs);
    mapper.Read(object, "id", event.id);
    mapper.Read(object, "cfgId", event.cfgId);
    mapper.Read(object, "appVersion", event.appVersion);
    mapper.Read(object, "level", event.level);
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
        ClassObject object{
            eventClass,
            {graph.AddString(event.eventName), graph.AddString(event.value), Primitive::Int64(event.timeInMs),
             graph.AddString(event.id), graph.AddString(event.cfgId), graph.AddString(event.appVersion),
             graph.AddString(event.level)}};
        elements.emplace_back(ObjectRef{graph.Add(std::move(object))});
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
