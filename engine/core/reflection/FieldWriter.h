#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/reflection/FieldReader.h"

namespace Engine {

// Writes registered fields as scene data (the scene module implements it over JSON), the
// counterpart of FieldReader: each Write call gives one value; the values written between
// BeginList and EndList are the elements of one list.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;

    virtual void WriteBool(bool value) = 0;
    virtual void WriteInteger(std::int64_t value) = 0;
    virtual void WriteUnsigned(std::uint64_t value) = 0;
    virtual void WriteNumber(double value) = 0;
    // In the shortest form that reads back as the same float.
    virtual void WriteFloat(float value) = 0;
    virtual void WriteString(std::string_view value) = 0;
    virtual void WriteNumbers(std::span<const float> values) = 0;
    virtual void WriteEnum(std::int64_t value, std::span<const EnumEntry> names) = 0;

    virtual void BeginList() = 0;
    virtual void EndList() = 0;

    // A scene object or a component of the written objects; nullptr writes a null reference.
    virtual void WriteReference(const Anchored* target) = 0;
    // By its content path; nullptr writes no asset.
    virtual void WriteAsset(const Asset* asset) = 0;
    virtual void WriteRecord(const void* record, const std::type_info& type) = 0;
    virtual void WriteCalls(const std::vector<PersistentCall>& calls) = 0;

    // Reports a value that cannot be written.
    virtual void Error(std::string_view problem) = 0;
};

}  // namespace Engine
