#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/CoreFwd.h"

namespace Engine {

// One named value of an enumeration, as readers and writers of scene data see it.
struct EnumEntry {
    std::int64_t value = 0;
    std::string_view name;
};

// Reads registered fields from scene data (the scene module implements it over its JSON
// documents), so that FieldTraits<T>::Read needs no knowledge of the file format. Every Read
// call reads the reader's current value. A value of the wrong kind is reported with its place
// (file, object, component, field) and the call returns false, leaving the field as it was.
class FieldReader {
public:
    // Whether a resolved component or asset is of the field's C++ type.
    using ComponentFilter = bool (*)(const Anchored&);
    using AssetFilter = bool (*)(const Asset&);

    virtual ~FieldReader() = default;

    virtual bool ReadBool(bool& value) = 0;
    virtual bool ReadInteger(std::int64_t& value, std::int64_t minimum, std::int64_t maximum) = 0;
    virtual bool ReadUnsigned(std::uint64_t& value, std::uint64_t maximum) = 0;
    virtual bool ReadNumber(double& value) = 0;
    virtual bool ReadString(std::string& value) = 0;
    // A fixed group of numbers (a vector, a colour, a rectangle); the last `optional` of them may
    // be left out and then keep their values.
    virtual bool ReadNumbers(std::span<float> values, std::size_t optional) = 0;
    // By name when the enumeration declares names, else by number.
    virtual bool ReadEnum(std::int64_t& value, std::span<const EnumEntry> names, std::int64_t minimum,
                          std::int64_t maximum) = 0;

    // A list: its length (nothing when the value is not a list), then each element is read
    // between EnterElement and Leave.
    virtual std::optional<std::size_t> ReadListSize() = 0;
    virtual void EnterElement(std::size_t index) = 0;
    virtual void Leave() = 0;

    // References inside the document; a null value reads as nullptr and succeeds.
    virtual bool ReadObjectReference(SceneObject*& target) = 0;
    virtual bool ReadComponentReference(Anchored*& target, const std::type_info& type,
                                        ComponentFilter accepts) = 0;
    // An asset by content path, loaded once for the run.
    virtual bool ReadAsset(std::shared_ptr<Asset>& asset, const std::type_info& type,
                           AssetFilter accepts) = 0;
    // A record registered with TypeRegistry::RegisterRecord, field by field.
    virtual void ReadRecord(void* record, const std::type_info& type) = 0;
    // The configured calls of an editor action list.
    virtual void ReadCalls(std::vector<PersistentCall>& calls, bool passesArgument) = 0;

    // Reports a problem of the current value at its place.
    virtual void Error(std::string_view problem) = 0;
};

}  // namespace Engine
