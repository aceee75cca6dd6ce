#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/reflection/FieldReader.h"
#include "engine/core/reflection/Value.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// What reading fields needs around the JSON: the asset store, the objects of the document
// (none in asset files, which cannot refer to scene objects), the list errors go to, and the
// place (file, object, component) of the values read.
struct FieldReadContext {
    AssetStore* assets = nullptr;
    const DocumentIndex* objects = nullptr;
    std::vector<ContentError>* errors = nullptr;
    ContentError place;
};

// Reads one field's value from scene data in JSON. Every problem becomes a ContentError naming
// the field and the place inside it ("steps[2].delay"), and the value is left as it was.
class JsonFieldReader final : public FieldReader {
public:
    JsonFieldReader(const Json& value, std::string field, const FieldReadContext& context);

    // Reads `value` into the field of type `type` at `address`.
    static void ReadField(const Json& value, std::string field, const FieldType& type, void* address,
                          const FieldReadContext& context);
    // Reads a JSON object's members into a registered record's fields.
    static void ReadRecordMembers(const Json& value, std::string field, void* record, const RecordInfo& info,
                                  const FieldReadContext& context);

    bool ReadBool(bool& value) override;
    bool ReadInteger(std::int64_t& value, std::int64_t minimum, std::int64_t maximum) override;
    bool ReadUnsigned(std::uint64_t& value, std::uint64_t maximum) override;
    bool ReadNumber(double& value) override;
    bool ReadString(std::string& value) override;
    bool ReadNumbers(std::span<float> values, std::size_t optional) override;
    bool ReadEnum(std::int64_t& value, std::span<const EnumEntry> names, std::int64_t minimum,
                  std::int64_t maximum) override;
    std::optional<std::size_t> ReadListSize() override;
    void EnterElement(std::size_t index) override;
    void Leave() override;
    bool ReadObjectReference(SceneObject*& target) override;
    bool ReadComponentReference(Anchored*& target, const std::type_info& type,
                                ComponentFilter accepts) override;
    bool ReadAsset(std::shared_ptr<Asset>& asset, const std::type_info& type, AssetFilter accepts) override;
    void ReadRecord(void* record, const std::type_info& type) override;
    void ReadCalls(std::vector<PersistentCall>& calls, bool passesArgument) override;
    void Error(std::string_view problem) override;

    // How messages show a value that was not what was expected: its JSON, shortened.
    static std::string Describe(const Json& value);

private:
    // A value being read: the field's own, a member of the one before ("name", from the document
    // or a literal) or an element of it. The field's path is spelled out only for a message.
    struct Level {
        const Json* value;
        std::string_view member;
        std::size_t index;
    };
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    const Json& Current() const { return *levels_.back().value; }
    void Enter(const Json& value, std::string_view member);
    bool Expected(std::string_view what);
    std::string FieldPath() const;
    bool ReadObjectAt(SceneObject*& target);
    void ReadMembers(void* record, const RecordInfo& info);
    void ReadCall(PersistentCall& call, bool passesArgument);
    bool ReadArgument(Value& argument);
    void CheckCall(const PersistentCall& call, bool hasArgument);

    std::string field_;
    std::vector<Level> levels_;
    const FieldReadContext* context_;
};

}  // namespace Engine
