/*
 * Turns a record graph into stream bytes by walking it breadth first from the root, through a
 * queue of objects still to be written. An object gets its stream id when it is first referenced
 * and its record later, when its turn comes; strings met as values, and libraries, are written at
 * once. Maps from graph ids, classes and string values to stream ids decide whether something is
 * written in full or just referred to. A library record must go out before the record that names
 * it is begun, which fixes the order of many calls here.
 */
#include "game/sdk/nrbf/NrbfWriter.h"

#include <deque>
#include <limits>
#include <string>
#include <unordered_map>

#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfPrimitives.h"
#include "game/sdk/nrbf/NrbfSink.h"

namespace Kavora::Nrbf {
namespace {

// Holds the state of one write. Run moves the bytes out and leaves the id maps filled, so an
// instance serves one call; the graph is held by reference and must outlive it.
class Emitter {
public:
    explicit Emitter(const Graph& graph) : graph_(graph) {}

    std::vector<std::uint8_t> Run() {
        // Later steps dereference the results of Find and LibraryName and call std::get without
        // checking, so an inconsistent graph has to throw here, before any byte is written.
        graph_.Validate();
        const Object* root = graph_.Root();
        Record(RecordType::SerializedStreamHeader);
        if (root == nullptr) {
            Header(0);
            Record(RecordType::ObjectNull);
        } else {
            // No id has been handed out yet, so the root gets 1, the starting value of nextId_.
            Header(Assign(graph_.RootId()));
        }
        // Writing an object may queue more, so the loop runs until no new reference turns up.
        // Using a queue instead of recursion keeps long chains of objects off the call stack.
        while (!pending_.empty()) {
            const std::int32_t id = pending_.front();
            pending_.pop_front();
            WriteObject(id);
        }
        Record(RecordType::MessageEnd);
        return sink_.Take();
    }

private:
    void Record(RecordType type) { sink_.Byte(static_cast<std::uint8_t>(type)); }

    void Header(std::int32_t rootId) {
        sink_.Int32(rootId);
        sink_.Int32(-1);  // header id
        sink_.Int32(1);   // major version
        sink_.Int32(0);   // minor version
    }

    // Objects, strings and libraries draw from this one counter, so their ids cannot collide. The
    // largest int32 is refused, because the increment after it would overflow.
    std::int32_t NewId() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) {
            throw Error("too many objects to write");
        }
        return nextId_++;
    }

    // Gives a graph object its stream id and queues it to be written.
    std::int32_t Assign(std::int32_t graphId) {
        const std::int32_t id = NewId();
        // The id is recorded before the object is written, so a cycle or a second reference finds
        // it here and does not queue the object again.
        streamIds_.emplace(graphId, id);
        pending_.push_back(graphId);
        return id;
    }

    // Returns the stream id of a library, writing its record on the first request. Because that
    // may emit bytes, call it between records and not inside one.
    std::int32_t Library(std::int32_t graphLibrary) {
        if (const auto found = libraryIds_.find(graphLibrary); found != libraryIds_.end()) {
            return found->second;
        }
        const std::int32_t id = NewId();
        libraryIds_.emplace(graphLibrary, id);
        Record(RecordType::BinaryLibrary);
        sink_.Int32(id);
        sink_.String(*graph_.LibraryName(graphLibrary));
        return id;
    }

    void DeclareLibraries(const MemberType& type) {
        if (type.type == BinaryType::Class) {
            Library(type.libraryId);
        }
    }

    void WriteObject(std::int32_t graphId) {
        const Object& object = *graph_.Find(graphId);
        const std::int32_t id = streamIds_.at(graphId);
        if (const auto* instance = std::get_if<ClassObject>(&object)) {
            WriteClass(id, *instance);
        } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
            WriteArray(id, *array);
        } else {
            // Only a root string is queued; every other string is written where it occurs.
            WriteString(id, std::get<StringObject>(object).value);
        }
    }

    void WriteString(std::int32_t id, const std::string& value) {
        Record(RecordType::BinaryObjectString);
        sink_.Int32(id);
        sink_.String(value);
        // Keyed by text, not by graph id: two string objects with equal text end up as one string
        // in the stream.
        stringIds_.emplace(value, id);
    }

    void WriteClass(std::int32_t id, const ClassObject& object) {
        const ClassInfo& info = graph_.ClassOf(object);
        // The second id names the object that carried the full class record, not a separate class
        // id. If object 4 was the first of its class, object 5 is written as ClassWithId 5, 4.
        if (const auto found = classRecords_.find(object.classIndex); found != classRecords_.end()) {
            Record(RecordType::ClassWithId);
            sink_.Int32(id);
            sink_.Int32(found->second);
        } else {
            WriteClassRecord(id, info);
            classRecords_.emplace(object.classIndex, id);
        }
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            // The class record already states this member's type, so the bare value follows with
            // no record byte. Without member types a primitive goes through WriteValue, which puts
            // its type in front.
            if (info.memberTypes && (*info.memberTypes)[i].type == BinaryType::Primitive) {
                Primitives::Write(sink_, std::get<Primitive>(object.members[i]));
            } else {
                WriteValue(object.members[i]);
            }
        }
    }

    void WriteClassRecord(std::int32_t id, const ClassInfo& info) {
        std::int32_t library = 0;
        // All libraries, the class's own first and then those of its members, are declared before
        // the record byte below. Doing it later would put a library record in the middle of the
        // class record.
        if (info.libraryId) {
            library = Library(*info.libraryId);
        }
        if (info.memberTypes) {
            for (const MemberType& type : *info.memberTypes) {
                DeclareLibraries(type);
            }
            Record(info.libraryId ? RecordType::ClassWithMembersAndTypes
                                  : RecordType::SystemClassWithMembersAndTypes);
        } else {
            Record(info.libraryId ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
        }
        sink_.Int32(id);
        sink_.String(info.name);
        sink_.Int32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) {
            sink_.String(name);
        }
        // Two passes are needed: the type bytes of all members come first, then the extra details
        // of those that have any.
        if (info.memberTypes) {
            for (const MemberType& type : *info.memberTypes) {
                sink_.Byte(static_cast<std::uint8_t>(type.type));
            }
            for (const MemberType& type : *info.memberTypes) {
                WriteAdditionalInfo(type);
            }
        }
        if (info.libraryId) {
            sink_.Int32(library);
        }
    }

    void WriteAdditionalInfo(const MemberType& type) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                sink_.Byte(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                sink_.String(type.className);
                break;
            case BinaryType::Class:
                sink_.String(type.className);
                // Relies on DeclareLibraries having run for this type before the record began;
                // at() throws if it did not.
                sink_.Int32(libraryIds_.at(type.libraryId));
                break;
            default:
                break;
        }
    }

    void WriteValue(const Value& value) {
        if (std::holds_alternative<std::monostate>(value)) {
            Record(RecordType::ObjectNull);
        } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
            Record(RecordType::MemberPrimitiveTyped);
            sink_.Byte(static_cast<std::uint8_t>(primitive->type));
            Primitives::Write(sink_, *primitive);
        } else {
            WriteReference(std::get<ObjectRef>(value).id);
        }
    }

    // A string in place at its first occurrence, anything else (or a string again) by reference.
    void WriteReference(std::int32_t graphId) {
        if (const auto* text = std::get_if<StringObject>(graph_.Find(graphId))) {
            if (const auto found = stringIds_.find(text->value); found != stringIds_.end()) {
                Reference(found->second);
            } else {
                WriteString(NewId(), text->value);
            }
            return;
        }
        const auto found = streamIds_.find(graphId);
        Reference(found != streamIds_.end() ? found->second : Assign(graphId));
    }

    void Reference(std::int32_t id) {
        Record(RecordType::MemberReference);
        sink_.Int32(id);
    }

    void WriteArray(std::int32_t id, const ArrayObject& array) {
        DeclareLibraries(array.elementType);
        const BinaryType element = array.elementType.type;
        // The compact records hold one length and no bounds, so they fit just plain
        // one-dimensional arrays of strings, objects or primitives. Other shapes and element
        // types, such as a Class array, take the general BinaryArray record.
        const bool single = array.arrayType == BinaryArrayType::Single && array.lengths.size() == 1;
        if (single && element == BinaryType::String) {
            Record(RecordType::ArraySingleString);
        } else if (single && element == BinaryType::Object) {
            Record(RecordType::ArraySingleObject);
        } else if (single && element == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
        } else {
            WriteBinaryArrayHeader(id, array);
            WriteElements(array);
            return;
        }
        sink_.Int32(id);
        sink_.Int32(array.count);
        if (element == BinaryType::Primitive) {
            sink_.Byte(static_cast<std::uint8_t>(array.elementType.primitive));
        }
        WriteElements(array);
    }

    void WriteBinaryArrayHeader(std::int32_t id, const ArrayObject& array) {
        Record(RecordType::BinaryArray);
        sink_.Int32(id);
        sink_.Byte(static_cast<std::uint8_t>(array.arrayType));
        sink_.Int32(static_cast<std::int32_t>(array.lengths.size()));
        for (const std::int32_t length : array.lengths) {
            sink_.Int32(length);
        }
        // An array without lower bounds has an empty list here and writes nothing for them.
        for (const std::int32_t bound : array.lowerBounds) {
            sink_.Int32(bound);
        }
        sink_.Byte(static_cast<std::uint8_t>(array.elementType.type));
        WriteAdditionalInfo(array.elementType);
    }

    void WriteElements(const ArrayObject& array) {
        if (array.elementType.type == BinaryType::Primitive) {
            sink_.Bytes(array.primitiveBytes);
            return;
        }
        // Entries hold just the filled slots and must be in ascending index order. With count 6
        // and entries at 1 and 4, this writes 1 null, a value, 2 nulls, a value and 1 null; gaps
        // of 0 write nothing.
        std::int32_t next = 0;
        for (const ArrayEntry& entry : array.entries) {
            WriteNulls(entry.index - next);
            WriteValue(entry.value);
            next = entry.index + 1;
        }
        WriteNulls(array.count - next);
    }

    void WriteNulls(std::int32_t count) { Writer::WriteNulls(sink_, count); }

    const Graph& graph_;
    Sink sink_;
    std::int32_t nextId_ = 1;
    std::deque<std::int32_t> pending_;
    std::unordered_map<std::int32_t, std::int32_t> streamIds_;    // graph object id -> stream id
    std::unordered_map<std::string, std::int32_t> stringIds_;     // string value -> stream id
    std::unordered_map<std::size_t, std::int32_t> classRecords_;  // class -> id of its full record
    std::unordered_map<std::int32_t, std::int32_t> libraryIds_;   // graph library id -> stream id
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Graph& graph) {
    return Emitter(graph).Run();
}

// Picks the shortest form: one byte for a single null, two bytes for 2 to 255, where the count
// fits a byte, and five bytes from 256 on.
void Writer::WriteNulls(Sink& sink, std::int32_t count) {
    if (count == 1) {
        sink.Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count > 1 && count <= 255) {
        sink.Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        sink.Byte(static_cast<std::uint8_t>(count));
    } else if (count > 255) {
        sink.Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        sink.Int32(count);
    }
}

}  // namespace Kavora::Nrbf
