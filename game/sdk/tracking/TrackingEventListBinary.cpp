// "tracking.bin": the list of unsent events as a record graph, and written and read straight.
//
// Sections:
//   the event class  its members' types and values in the graph
//   encoder          the list straight into one buffer, as the graph writer lays it out
//   decoder          streams of that layout straight back; others go to the general reader
//   the codec        BinaryRecord's members

#include "game/sdk/tracking/TrackingEventListBinary.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "game/sdk/nrbf/NrbfCursor.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfList.h"
#include "game/sdk/nrbf/NrbfMapper.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfSink.h"
#include "game/sdk/nrbf/NrbfWriter.h"

namespace Kavora::Nrbf {
namespace {

using Codec = BinaryRecord<std::vector<SDK::TrackingEvent>>;
using SDK::TrackingEvent;

// ---- the event class ----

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

// The one description of the event class, shared by the graph, the encoder and the decoder. The
// blank event is visited for its member names and types only, and both lists grow in step, so an
// index means the same member in each.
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
    // The values go in by position, so they have to follow the order of EventClass's member names;
    // both come from VisitMembers.
    TrackingEvent::VisitMembers(event, [&](const char* /*name*/, const auto& member) {
        object.members.push_back(ValueOf(graph, member));
    });
    return object;
}

// ---- encoder ----

// Writes the list straight into one buffer, byte for byte as Writer::Write(ToGraph(events))
// lays it out (see Writer): the header; the list's class record after the game library's; the
// _items array, each event by reference and the unused capacity as nulls; then each event, the
// first with its class record and the others with ClassWithId, each string in place where it
// first occurs and by reference after. Ids count up in the order written.
class ListEncoder {
public:
    explicit ListEncoder(const std::vector<TrackingEvent>& events) : events_(events) {
        const TrackingEvent blank;
        // One entry per member, the number included although it never uses its own, so that slot_
        // can index the list directly.
        TrackingEvent::VisitMembers(
            blank, [this](const char* /*name*/, const auto& /*member*/) { lastInSlot_.emplace_back(); });
    }

    // Meant for one call per encoder, as the ids and the known strings carry on from where they
    // stand. The ids come out as list 1, library 2, items 3 and events from 4, which the decoder's
    // constants repeat, so a change of order here needs the same change there.
    std::vector<std::uint8_t> Run() {
        const std::int32_t capacity = List::Capacity(events_.size());
        const auto size = static_cast<std::int32_t>(events_.size());
        sink_.Reserve(256 + events_.size() * 64);
        Record(RecordType::SerializedStreamHeader);
        const std::int32_t listId = NewId();
        sink_.Int32(listId);
        sink_.Int32(-1);  // header id
        sink_.Int32(1);   // major version
        sink_.Int32(0);   // minor version
        const std::int32_t library = ListRecord(listId);
        // The list refers to its array before the array is written, so the id is taken first and
        // written twice: in the reference and in the array's own record.
        const std::int32_t itemsId = NewId();
        Record(RecordType::MemberReference);
        sink_.Int32(itemsId);
        sink_.Int32(size);  // _size
        sink_.Int32(size);  // _version: each element was added once
        Record(RecordType::BinaryArray);
        sink_.Int32(itemsId);
        sink_.Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        sink_.Int32(1);
        sink_.Int32(capacity);
        sink_.Byte(static_cast<std::uint8_t>(BinaryType::Class));
        sink_.String(Codec::kEventClass);
        sink_.Int32(library);
        // The references come before the events, so a consecutive id is set aside for each event
        // here. With three events they are 4, 5 and 6, and the first string gets 7. For an empty
        // list the loops do nothing and no class record for the event is written.
        const std::int32_t firstEvent = nextId_;
        for (std::int32_t i = 0; i < size; ++i) {
            Record(RecordType::MemberReference);
            sink_.Int32(NewId());
        }
        Writer::WriteNulls(sink_, capacity - size);
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const auto id = static_cast<std::int32_t>(firstEvent + static_cast<std::int32_t>(i));
            if (i == 0) {
                EventRecord(id, library);
            } else {
                Record(RecordType::ClassWithId);
                sink_.Int32(id);
                // ClassWithId names the object whose record described the class, which is the
                // first event; that record must therefore come earlier in the stream.
                sink_.Int32(firstEvent);
            }
            // Back to the first member for each event; without this, Member would index past the
            // end of lastInSlot_.
            slot_ = 0;
            TrackingEvent::VisitMembers(events_[i],
                                        [this](const char* /*name*/, const auto& member) { Member(member); });
        }
        Record(RecordType::MessageEnd);
        return sink_.Take();
    }

private:
    void Record(RecordType type) { sink_.Byte(static_cast<std::uint8_t>(type)); }

    std::int32_t NewId() {
        // Stops before the largest value is handed out, since the increment would then overflow a
        // signed number.
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) {
            throw Error("too many objects to write");
        }
        return nextId_++;
    }

    // The game library, then the list's class record; returns the library's id.
    std::int32_t ListRecord(std::int32_t listId) {
        const std::int32_t library = NewId();
        Record(RecordType::BinaryLibrary);
        sink_.Int32(library);
        sink_.String(kGameLibrary);
        Record(RecordType::SystemClassWithMembersAndTypes);
        sink_.Int32(listId);
        sink_.String(Codec::ListClassName());
        sink_.Int32(3);
        sink_.String(List::kItems);
        sink_.String(List::kSize);
        sink_.String(List::kVersion);
        // The three type bytes come first, then their details in the same order: class name and
        // library for _items, the primitive kind for _size and _version. No library id closes the
        // record, because the list is a system class.
        sink_.Byte(static_cast<std::uint8_t>(BinaryType::Class));
        sink_.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
        sink_.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
        sink_.String(std::string(Codec::kEventClass) + "[]");
        sink_.Int32(library);
        sink_.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        sink_.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        return library;
    }

    void EventRecord(std::int32_t id, std::int32_t library) {
        const ClassInfo info = EventClass(library);
        Record(RecordType::ClassWithMembersAndTypes);
        sink_.Int32(id);
        sink_.String(info.name);
        sink_.Int32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) {
            sink_.String(name);
        }
        for (const MemberType& type : *info.memberTypes) {
            sink_.Byte(static_cast<std::uint8_t>(type.type));
        }
        // A second pass, as the layout wants all type bytes before the details. Strings need none;
        // timeInMs adds its primitive kind.
        for (const MemberType& type : *info.memberTypes) {
            if (type.type == BinaryType::Primitive) {
                sink_.Byte(static_cast<std::uint8_t>(type.primitive));
            }
        }
        sink_.Int32(library);
    }

    void Member(std::int64_t value) {
        ++slot_;
        sink_.Fixed(static_cast<std::uint64_t>(value), 8);
    }

    void Member(const std::optional<std::string>& value) {
        Written& last = lastInSlot_[slot_++];
        // The slot has already moved on, and last keeps the earlier text, so with the levels "3",
        // none, "3" the third still finds the first one's id without a lookup.
        if (!value) {
            Record(RecordType::ObjectNull);
            return;
        }
        // A member often repeats the last event's value (the session, the configuration): that
        // string is known without looking it up.
        if (last.id == 0 || last.text != *value) {
            // Gives either a string already written for another member or event, with its id, or a
            // new one with id 0. For a session "s1" in two events in a row, the first is new and
            // written in place; the second matches last and becomes a reference.
            const auto found = strings_.find(*value);
            last = found != strings_.end() ? Written{found->first, found->second} : Written{*value, 0};
        }
        if (last.id != 0) {
            Record(RecordType::MemberReference);
            sink_.Int32(last.id);
            return;
        }
        last.id = NewId();
        Record(RecordType::BinaryObjectString);
        sink_.Int32(last.id);
        sink_.String(*value);
        // The key is a view of the event's own text, not a copy, so the events must stay unchanged
        // while Run works.
        strings_.emplace(*value, last.id);
    }

    struct Written {
        std::string_view text;
        // Zero can serve as the mark because nextId_ starts at 1.
        std::int32_t id = 0;  // 0: not written yet
    };

    const std::vector<TrackingEvent>& events_;
    Sink sink_;
    std::int32_t nextId_ = 1;
    std::unordered_map<std::string_view, std::int32_t> strings_;  // into the events, which outlive it
    std::vector<Written> lastInSlot_;                             // per member of an event
    std::size_t slot_ = 0;
};

// ---- decoder ----

// Reads a stream laid out exactly as ListEncoder writes it, straight into the events; none for
// any other layout (or a truncated one), which the general reader then takes. For the streams it
// takes, the result is what the general reader and the mapper make of them, charges included.
class ListDecoder {
public:
    explicit ListDecoder(std::span<const std::uint8_t> bytes)
        : cursor_(bytes), charges_(noGraph_, bytes.size()) {}

    std::optional<std::vector<TrackingEvent>> Run() {
        // An Error here only means that this route gives up. The half-filled events are dropped,
        // and Decode reads the bytes again from the start.
        try {
            return Events();
        } catch (const Error&) {
            return std::nullopt;  // truncated, not UTF-8 or over the budget: the general reader says why
        }
    }

private:
    std::optional<std::vector<TrackingEvent>> Events() {
        if (!Header() || !ListRecord()) {
            return std::nullopt;
        }
        const std::int32_t size = cursor_.Int32();
        cursor_.Int32();  // _version, never read
        // The tests run in stream order and each read consumes its bytes, so they cannot be
        // rearranged. The check for a negative size comes first, before the value is turned into
        // an unsigned one for Capacity.
        if (size < 0 || !Is(RecordType::BinaryArray) || cursor_.Int32() != kItemsId ||
            cursor_.Byte() != static_cast<std::uint8_t>(BinaryArrayType::Single) || cursor_.Int32() != 1 ||
            cursor_.Int32() != List::Capacity(static_cast<std::size_t>(size)) ||
            cursor_.Byte() != static_cast<std::uint8_t>(BinaryType::Class) ||
            cursor_.String() != Codec::kEventClass || cursor_.Int32() != kLibraryId) {
            return std::nullopt;
        }
        for (std::int32_t i = 0; i < size; ++i) {
            if (!Is(RecordType::MemberReference) || cursor_.Int32() != kFirstEventId + i) {
                return std::nullopt;
            }
        }
        // The nulls are made by the same Writer routine that the encoder uses, so both sides agree
        // on their form without the rule being spelled out twice.
        Sink nulls;
        Writer::WriteNulls(nulls, List::Capacity(static_cast<std::size_t>(size)) - size);
        const std::vector<std::uint8_t> expected = nulls.Take();
        if (!std::ranges::equal(cursor_.Bytes(expected.size()), expected)) {
            return std::nullopt;
        }
        firstStringId_ = kFirstEventId + size;
        // A size beyond the data has failed before this allocation, as each element needed a
        // reference of 5 bytes in the loop above.
        std::vector<TrackingEvent> events(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) {
            if (!EventRecord(kFirstEventId + i, i == 0)) {
                return std::nullopt;
            }
            charges_.Charge(sizeof(TrackingEvent));
            bool read = true;
            // Once a member fails, the short circuit keeps the remaining ones from reading
            // further, though they are still visited.
            TrackingEvent::VisitMembers(
                events[static_cast<std::size_t>(i)],
                [&](const char* /*name*/, auto& member) { read = read && Member(member); });
            if (!read) {
                return std::nullopt;
            }
        }
        // Reading stops at this record, so bytes after it, such as the rest of a longer file
        // written over, do not matter.
        if (!Is(RecordType::MessageEnd)) {
            return std::nullopt;
        }
        return events;
    }

    bool Is(RecordType type) { return cursor_.Byte() == static_cast<std::uint8_t>(type); }

    bool Header() {
        return Is(RecordType::SerializedStreamHeader) && cursor_.Int32() == kListId &&
               cursor_.Int32() == -1 && cursor_.Int32() == 1 && cursor_.Int32() == 0;
    }

    // The library, the list's class record and the reference to its _items.
    bool ListRecord() {
        // Mirrors the encoder's ListRecord field by field and adds the reference; a list with
        // another class name or library text is left to the general reader.
        if (!Is(RecordType::BinaryLibrary) || cursor_.Int32() != kLibraryId ||
            cursor_.String() != kGameLibrary || !Is(RecordType::SystemClassWithMembersAndTypes) ||
            cursor_.Int32() != kListId || cursor_.String() != Codec::ListClassName() ||
            cursor_.Int32() != 3 || cursor_.String() != List::kItems || cursor_.String() != List::kSize ||
            cursor_.String() != List::kVersion ||
            cursor_.Byte() != static_cast<std::uint8_t>(BinaryType::Class) ||
            cursor_.Byte() != static_cast<std::uint8_t>(BinaryType::Primitive) ||
            cursor_.Byte() != static_cast<std::uint8_t>(BinaryType::Primitive) ||
            cursor_.String() != std::string(Codec::kEventClass) + "[]" || cursor_.Int32() != kLibraryId ||
            cursor_.Byte() != static_cast<std::uint8_t>(PrimitiveType::Int32) ||
            cursor_.Byte() != static_cast<std::uint8_t>(PrimitiveType::Int32)) {
            return false;
        }
        return Is(RecordType::MemberReference) && cursor_.Int32() == kItemsId;
    }

    bool EventRecord(std::int32_t id, bool first) {
        if (!first) {
            return Is(RecordType::ClassWithId) && cursor_.Int32() == id && cursor_.Int32() == kFirstEventId;
        }
        // Names and types are checked against the same EventClass the encoder writes from, so a
        // record with other members or another order is left to the general reader.
        const ClassInfo info = EventClass(kLibraryId);
        if (!Is(RecordType::ClassWithMembersAndTypes) || cursor_.Int32() != id ||
            cursor_.String() != info.name ||
            cursor_.Int32() != static_cast<std::int32_t>(info.memberNames.size())) {
            return false;
        }
        for (const std::string& name : info.memberNames) {
            if (cursor_.String() != name) {
                return false;
            }
        }
        for (const MemberType& type : *info.memberTypes) {
            if (cursor_.Byte() != static_cast<std::uint8_t>(type.type)) {
                return false;
            }
        }
        for (const MemberType& type : *info.memberTypes) {
            if (type.type == BinaryType::Primitive &&
                cursor_.Byte() != static_cast<std::uint8_t>(type.primitive)) {
                return false;
            }
        }
        return cursor_.Int32() == kLibraryId;
    }

    bool Member(std::int64_t& value) {
        value = static_cast<std::int64_t>(cursor_.Fixed(8));
        return true;
    }

    // Null, a new string in place (under the next id) or one written before, by reference.
    bool Member(std::optional<std::string>& value) {
        const std::uint8_t type = cursor_.Byte();
        if (type == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            return true;
        }
        if (type == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
            // A new string has to carry the next id. With three events and two strings seen, that
            // is 7 + 2 = 9; another number means another layout.
            if (cursor_.Int32() != firstStringId_ + static_cast<std::int32_t>(strings_.size())) {
                return false;
            }
            strings_.push_back(cursor_.String());
        } else if (type == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            // Widened first so that the subtraction cannot overflow, whatever id the stream holds.
            // With three events, id 8 gives index 1, the second string. An index below 0 belongs
            // to an event, the array, the library or the list; one at or past the end means a
            // string not read yet.
            const std::int64_t index = static_cast<std::int64_t>(cursor_.Int32()) - firstStringId_;
            if (index < 0 || index >= static_cast<std::int64_t>(strings_.size())) {
                return false;
            }
            value = strings_[static_cast<std::size_t>(index)];
            // Charged on each reference, not once per string, as each event gets its own copy.
            charges_.Charge(sizeof(std::string) + value->size());
            return true;
        } else {
            return false;
        }
        value = strings_.back();
        charges_.Charge(sizeof(std::string) + value->size());
        return true;
    }

    static constexpr std::int32_t kListId = 1;
    static constexpr std::int32_t kLibraryId = 2;
    static constexpr std::int32_t kItemsId = 3;
    static constexpr std::int32_t kFirstEventId = 4;

    Cursor cursor_;
    // Declared before charges_, which is built from it: members are initialised in the order of
    // declaration.
    const Graph noGraph_;
    Mapper charges_;  // only its budget: the charges the mapper would make
    std::int32_t firstStringId_ = 0;
    std::vector<std::string> strings_;  // by id from firstStringId_
};

TrackingEvent ReadEvent(Mapper& mapper, const ClassObject& object) {
    // The same charge as in ListDecoder's Events. The members are then asked for by name, not by
    // their position in the stream.
    mapper.Charge(sizeof(TrackingEvent));
    TrackingEvent event;
    TrackingEvent::VisitMembers(event,
                                [&](const char* name, auto& member) { mapper.Read(object, name, member); });
    return event;
}

}  // namespace

// ---- the codec ----

std::string Codec::ListClassName() {
    // The 1 counts the type arguments, and the inner brackets hold the element class with its
    // library. Encoder, decoder and graph share this text, and the decoder compares it exactly.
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
    // A stream with another root class is answered with none before an element is read.
    if (graph.RootOfClass(kRootClass) == nullptr) {
        return std::nullopt;
    }
    Mapper mapper(graph, streamSize);
    const auto list = mapper.ListAt(ObjectRef{graph.RootId()}, kRootClass, "the list of events");
    std::vector<TrackingEvent> events;
    events.reserve(list->entries.size());
    for (const ArrayEntry& entry : list->entries) {
        // An element that yields no object is passed over, so the result can be shorter than the
        // list.
        if (const ClassObject* object =
                mapper.ClassAt(entry.value, kEventClass, "an element of the list of events")) {
            events.push_back(ReadEvent(mapper, *object));
        }
    }
    return events;
}

std::vector<std::uint8_t> Codec::Encode(const std::vector<TrackingEvent>& events) {
    return ListEncoder(events).Run();
}

std::optional<std::vector<TrackingEvent>> Codec::Decode(std::span<const std::uint8_t> bytes) {
    // An empty list still counts as read, because the optional holds a vector. Only none sends the
    // bytes, from the start, to the general reader, whose errors reach the caller.
    if (auto events = ListDecoder(bytes).Run()) {
        return events;
    }
    return FromGraph(Reader::Read(bytes), bytes.size());
}

}  // namespace Kavora::Nrbf
