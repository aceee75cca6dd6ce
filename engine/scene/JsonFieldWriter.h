#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/reflection/FieldWriter.h"
#include "engine/core/reflection/Value.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Json.h"

namespace Engine {

// What writing fields needs: how references name each written object ("Root/Panel" or "#id"),
// the list errors go to, and the place of the values written.
struct FieldWriteContext {
    const std::map<const SceneObject*, std::string>* objects = nullptr;
    std::vector<ContentError>* errors = nullptr;
    ContentError place;
};

// Writes one field's value as JSON, the form JsonFieldReader reads back.
class JsonFieldWriter final : public FieldWriter {
public:
    JsonFieldWriter(std::string field, const FieldWriteContext& context);

    // The JSON of the field of type `type` at `address`.
    static Json WriteField(std::string field, const FieldType& type, const void* address,
                           const FieldWriteContext& context);
    // The shortest number that reads back as the same float.
    static Json FloatJson(float value);

    Json Take() { return std::move(result_); }

    void WriteBool(bool value) override { Emit(value); }
    void WriteInteger(std::int64_t value) override { Emit(value); }
    void WriteUnsigned(std::uint64_t value) override { Emit(value); }
    void WriteNumber(double value) override;
    void WriteFloat(float value) override;
    void WriteString(std::string_view value) override { Emit(std::string(value)); }
    void WriteNumbers(std::span<const float> values) override;
    void WriteEnum(std::int64_t value, std::span<const EnumEntry> names) override;
    void BeginList() override { lists_.emplace_back(Json::array()); }
    void EndList() override;
    void WriteReference(const Anchored* target) override;
    void WriteAsset(const Asset* asset) override;
    void WriteRecord(const void* record, const std::type_info& type) override;
    void WriteCalls(const std::vector<PersistentCall>& calls) override;
    void Error(std::string_view problem) override;

private:
    void Emit(Json value);
    Json ObjectReference(const SceneObject* object);
    Json ArgumentJson(const Value& argument);

    std::string field_;
    const FieldWriteContext* context_;
    std::vector<Json> lists_;
    Json result_;
};

}  // namespace Engine
