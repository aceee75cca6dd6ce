/*
 * Appends the pieces of a binary record stream to one byte vector, each call returning the builder
 * so that a stream reads as a chain. Named records put their type byte first and then their
 * fields, and multi-byte numbers go through Fixed(). Nothing checks ids, counts or the order of
 * records, so a test can lay out a malformed stream as easily as a valid one.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/nrbf/NrbfTypes.h"

namespace Kavora::Nrbf::Testing {

// Builds binary record streams byte by byte, the way another runtime might lay them out, so that
// the reader is tested against streams its own writer never makes.
class NrbfBytes {
public:
    NrbfBytes& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfBytes& Record(RecordType type) { return Byte(static_cast<std::uint8_t>(type)); }
    NrbfBytes& Int32(std::int32_t value) { return Fixed(static_cast<std::uint32_t>(value), 4); }
    NrbfBytes& Int64(std::int64_t value) { return Fixed(static_cast<std::uint64_t>(value), 8); }
    // Writes the low `width` bytes, least significant first, whatever the host's byte order:
    // Int32(258) gives 02 01 00 00. Signed callers cast to the unsigned type of their own width,
    // so -1 becomes FF FF FF FF.
    NrbfBytes& Fixed(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    // The length prefix counts bytes, not characters. It goes out seven bits at a time from the
    // low end, the top bit set while more follow: 300 bytes give AC 02. The do-while makes an
    // empty text still write its 00.
    NrbfBytes& String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    NrbfBytes& Header(std::int32_t rootId = 1) {
        return Record(RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
    }
    NrbfBytes& Library(std::int32_t id, std::string_view name) {
        return Record(RecordType::BinaryLibrary).Int32(id).String(name);
    }
    // The record type, then ClassInfo: id, name, member count and names.
    NrbfBytes& Class(RecordType type, std::int32_t id, std::string_view name,
                     std::initializer_list<std::string_view> members) {
        // The count is taken from the list, so it matches the names that follow. Type bytes and a
        // library id, where the record type has them, are left to the caller's next calls.
        Record(type).Int32(id).String(name).Int32(static_cast<std::int32_t>(members.size()));
        for (const auto member : members) {
            String(member);
        }
        return *this;
    }
    // One byte per type with no count in front, since the class record already gave the number of
    // members.
    NrbfBytes& Types(std::initializer_list<BinaryType> types) {
        for (const auto type : types) {
            Byte(static_cast<std::uint8_t>(type));
        }
        return *this;
    }
    NrbfBytes& Primitive(PrimitiveType type) { return Byte(static_cast<std::uint8_t>(type)); }
    NrbfBytes& ClassWithId(std::int32_t id, std::int32_t metadataId) {
        return Record(RecordType::ClassWithId).Int32(id).Int32(metadataId);
    }
    NrbfBytes& Str(std::int32_t id, std::string_view value) {
        return Record(RecordType::BinaryObjectString).Int32(id).String(value);
    }
    NrbfBytes& Ref(std::int32_t id) { return Record(RecordType::MemberReference).Int32(id); }
    NrbfBytes& Null() { return Record(RecordType::ObjectNull); }
    // The count is a single byte here, so longer runs need Nulls().
    NrbfBytes& Nulls256(std::uint8_t count) { return Record(RecordType::ObjectNullMultiple256).Byte(count); }
    NrbfBytes& Nulls(std::int32_t count) { return Record(RecordType::ObjectNullMultiple).Int32(count); }
    NrbfBytes& TypedInt32(std::int32_t value) {
        return Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Int32).Int32(value);
    }
    NrbfBytes& TypedBool(bool value) {
        return Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Boolean).Byte(value ? 1 : 0);
    }
    NrbfBytes& End() { return Record(RecordType::MessageEnd); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace Kavora::Nrbf::Testing
