// Reads an MS-NRBF stream into its record graph: one Parser, record by record, checking every id,
// count and length as it goes.
//
// Sections:
//   the stream  the header, the top-level records, libraries, object and library ids
//   classes     an object record by its type; class records, their member types and members
//   values      one member value or array element: nulls, references, primitives, nested records
//   arrays      the array records and their elements, primitive ones kept as bytes
//   the reader  Reader::Read, one Parser per stream

#include "game/sdk/nrbf/NrbfReader.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "game/sdk/nrbf/NrbfCursor.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfPrimitives.h"

namespace Kavora::Nrbf {
namespace {

// A value as a record gives it: one value, or a run of null array elements.
struct Element {
    Value value;
    std::int32_t nulls = 0;
};

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const Reader::Limits& limits)
        : cursor_(bytes), limits_(limits) {}

    // ---- the stream ----

    Graph Run() {
        ReadHeader();
        for (;;) {
            const auto type = static_cast<RecordType>(cursor_.Byte());
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (type == RecordType::ObjectNull) {
                // the whole graph of a null root
            } else if (IsObjectRecord(type)) {
                ReadObject(type, 0);
            } else {
                Unexpected(type, "a top-level record");
            }
        }
        graph_.Validate();
        graph_.Root();  // throws when the root is missing
        return std::move(graph_);
    }

private:
    static bool IsObjectRecord(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    [[noreturn]] void Unexpected(RecordType type, std::string_view expected) {
        cursor_.Fail("record type " + std::to_string(static_cast<int>(type)) + " where " +
                     std::string(expected) + " was expected,");
    }

    void ReadHeader() {
        if (cursor_.Remaining() == 0 ||
            cursor_.Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw Error("not a binary record stream: it does not start with a stream header");
        }
        graph_.SetRootId(cursor_.Int32());
        cursor_.Int32();  // header id
        const std::int32_t major = cursor_.Int32();
        const std::int32_t minor = cursor_.Int32();
        if (major != 1 || minor != 0) {
            cursor_.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                         " (only 1.0 exists)");
        }
    }

    void ReadLibrary() {
        const std::int32_t id = cursor_.Int32();
        std::string name = cursor_.String();
        graph_.AddLibrary(id, std::move(name));
    }

    std::int32_t ObjectId() {
        const std::int32_t id = cursor_.Int32();
        if (id == 0) {
            cursor_.Fail("object id 0");
        }
        if (graph_.Find(id) != nullptr) {
            cursor_.Fail("object id " + std::to_string(id) + " used twice");
        }
        return id;
    }

    std::int32_t LibraryId() {
        const std::int32_t id = cursor_.Int32();
        if (graph_.LibraryName(id) == nullptr) {
            cursor_.Fail("library " + std::to_string(id) + ", which no earlier record declares,");
        }
        return id;
    }

    // ---- classes ----

    std::int32_t ReadObject(RecordType type, int depth) {
        if (depth > limits_.maxDepth) {
            cursor_.Fail("records nested deeper than " + std::to_string(limits_.maxDepth));
        }
        switch (type) {
            case RecordType::ClassWithId:
                return ReadClassWithId(depth);
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(type, depth);
            case RecordType::BinaryObjectString: {
                const std::int32_t id = ObjectId();
                graph_.Add(id, StringObject{cursor_.String()});
                return id;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            default:
                return ReadSingleArray(type, depth);
        }
    }

    std::int32_t ReadClass(RecordType type, int depth) {
        const std::int32_t id = ObjectId();
        ClassInfo info;
        info.name = cursor_.String();
        const std::int32_t count = cursor_.Count("member count");
        if (count > limits_.maxMembers || static_cast<std::size_t>(count) > cursor_.Remaining()) {
            cursor_.Fail("a class of " + std::to_string(count) + " members");
        }
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            info.memberNames.push_back(cursor_.String());
        }
        if (type == RecordType::SystemClassWithMembersAndTypes ||
            type == RecordType::ClassWithMembersAndTypes) {
            info.memberTypes = ReadMemberTypes(info.memberNames.size());
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            info.libraryId = LibraryId();
        }
        const std::size_t classIndex = graph_.AddClass(std::move(info));
        return ReadMembers(id, classIndex, depth);
    }

    std::int32_t ReadClassWithId(int depth) {
        const std::int32_t id = ObjectId();
        const std::int32_t metadataId = cursor_.Int32();
        const auto found = classOfObject_.find(metadataId);
        if (found == classOfObject_.end()) {
            cursor_.Fail("a class record that reuses object " + std::to_string(metadataId) +
                         ", which no earlier class record describes,");
        }
        return ReadMembers(id, found->second, depth);
    }

    // The members of an object, after its class is known (objects nested in them may reuse it).
    std::int32_t ReadMembers(std::int32_t id, std::size_t classIndex, int depth) {
        classOfObject_.emplace(id, classIndex);
        ClassObject object{classIndex, {}};
        const std::size_t count = graph_.Class(classIndex).memberNames.size();
        object.members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Nested records may add classes, which moves them: index the graph each time.
            const auto& types = graph_.Class(classIndex).memberTypes;
            if (types && (*types)[i].type == BinaryType::Primitive) {
                object.members.emplace_back(Primitives::Read(cursor_, (*types)[i].primitive));
                continue;
            }
            const Element element = ReadElement(depth + 1, false);
            object.members.push_back(element.value);
        }
        graph_.Add(id, std::move(object));
        return id;
    }

    std::vector<MemberType> ReadMemberTypes(std::size_t count) {
        if (count > cursor_.Remaining()) {
            cursor_.Fail("member types past the end of the stream");
        }
        std::vector<MemberType> types(count);
        for (MemberType& type : types) {
            type.type = ReadBinaryType();
        }
        for (MemberType& type : types) {
            ReadAdditionalInfo(type);
        }
        return types;
    }

    BinaryType ReadBinaryType() {
        const std::uint8_t code = cursor_.Byte();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            cursor_.Fail("binary type " + std::to_string(code));
        }
        return static_cast<BinaryType>(code);
    }

    void ReadAdditionalInfo(MemberType& type) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = Primitives::ReadType(cursor_);
                break;
            case BinaryType::SystemClass:
                type.className = cursor_.String();
                break;
            case BinaryType::Class:
                type.className = cursor_.String();
                type.libraryId = LibraryId();
                break;
            default:
                break;
        }
    }

    // ---- values ----

    // One value record of a member or an array element (libraries may stand before it).
    Element ReadElement(int depth, bool inArray) {
        for (;;) {
            const auto type = static_cast<RecordType>(cursor_.Byte());
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return {std::monostate{}, 1};
                case RecordType::ObjectNullMultiple256:
                    if (!inArray) {
                        Unexpected(type, "a member value");
                    }
                    return {std::monostate{}, cursor_.Byte()};
                case RecordType::ObjectNullMultiple:
                    if (!inArray) {
                        Unexpected(type, "a member value");
                    }
                    return {std::monostate{}, cursor_.Count("null count")};
                case RecordType::MemberReference: {
                    const std::int32_t id = cursor_.Int32();
                    if (id == 0) {
                        cursor_.Fail("a reference to object id 0");
                    }
                    return {ObjectRef{id}, 0};
                }
                case RecordType::MemberPrimitiveTyped: {
                    const PrimitiveType primitive = Primitives::ReadType(cursor_);
                    return {Primitives::Read(cursor_, primitive), 0};
                }
                default:
                    if (!IsObjectRecord(type)) {
                        Unexpected(type, inArray ? "an array element" : "a member value");
                    }
                    return {ObjectRef{ReadObject(type, depth)}, 0};
            }
        }
    }

    // ---- arrays ----

    std::int32_t ReadBinaryArray(int depth) {
        const std::int32_t id = ObjectId();
        ArrayObject array;
        const std::uint8_t kind = cursor_.Byte();
        if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            cursor_.Fail("array kind " + std::to_string(kind));
        }
        array.arrayType = static_cast<BinaryArrayType>(kind);
        const std::int32_t rank = cursor_.Count("array rank");
        const bool single =
            array.arrayType == BinaryArrayType::Single || array.arrayType == BinaryArrayType::SingleOffset;
        if (rank < 1 || rank > limits_.maxRank || (single && rank != 1)) {
            cursor_.Fail("an array of rank " + std::to_string(rank));
        }
        array.lengths.clear();
        std::int64_t count = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            array.lengths.push_back(cursor_.Count("array length"));
            count *= array.lengths.back();
            if (count > std::numeric_limits<std::int32_t>::max()) {
                cursor_.Fail("an array of more than 2^31 elements");
            }
        }
        if (ArrayObject::HasLowerBounds(array.arrayType)) {
            for (std::int32_t i = 0; i < rank; ++i) {
                array.lowerBounds.push_back(cursor_.Int32());
            }
        }
        array.count = static_cast<std::int32_t>(count);
        array.elementType.type = ReadBinaryType();
        ReadAdditionalInfo(array.elementType);
        ReadElements(array, depth);
        graph_.Add(id, std::move(array));
        return id;
    }

    std::int32_t ReadSingleArray(RecordType type, int depth) {
        const std::int32_t id = ObjectId();
        ArrayObject array;
        array.count = cursor_.Count("array length");
        array.lengths = {array.count};
        if (type == RecordType::ArraySinglePrimitive) {
            array.elementType = {BinaryType::Primitive, Primitives::ReadType(cursor_), {}, 0};
        } else {
            array.elementType.type =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        ReadElements(array, depth);
        graph_.Add(id, std::move(array));
        return id;
    }

    void ReadElements(ArrayObject& array, int depth) {
        if (array.elementType.type == BinaryType::Primitive) {
            ReadPrimitiveElements(array);
            return;
        }
        std::int32_t index = 0;
        while (index < array.count) {
            const Element element = ReadElement(depth + 1, true);
            if (element.nulls > array.count - index) {
                cursor_.Fail("a run of nulls past the end of an array");
            }
            if (element.nulls > 0) {
                index += element.nulls;
                continue;
            }
            array.entries.push_back({index, element.value});
            ++index;
        }
    }

    void ReadPrimitiveElements(ArrayObject& array) {
        const PrimitiveType type = array.elementType.primitive;
        const auto count = static_cast<std::size_t>(array.count);
        if (const std::size_t width = Primitives::FixedWidth(type); width != 0) {
            const auto bytes = cursor_.Bytes(count * width);
            array.primitiveBytes.assign(bytes.begin(), bytes.end());
            return;
        }
        // Char and Decimal: each value takes at least one byte.
        if (count > cursor_.Remaining()) {
            cursor_.Fail("an array of " + std::to_string(count) + " values past the end of the stream");
        }
        const std::size_t start = cursor_.Offset();
        for (std::size_t i = 0; i < count; ++i) {
            Primitives::Read(cursor_, type);
        }
        const auto bytes = cursor_.Since(start);
        array.primitiveBytes.assign(bytes.begin(), bytes.end());
    }

    Cursor cursor_;
    Reader::Limits limits_;
    Graph graph_;
    std::unordered_map<std::int32_t, std::size_t> classOfObject_;  // object id -> its class
};

}  // namespace

// ---- the reader ----

Graph Reader::Read(std::span<const std::uint8_t> bytes) {
    return Read(bytes, Limits{});
}

Graph Reader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace Kavora::Nrbf
