#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/reflection/FieldType.h"

namespace Engine {

// A field of a registered record, reached from the record's own address.
struct RecordFieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;
};

// What the type registry knows of one record type: a plain struct of data that scene data and
// asset files set field by field (a level's scene record, the build settings), possibly nested in
// other records and lists. A record type that derives Asset can also be made from an asset file
// that names it (event channels, settings records).
class RecordInfo {
public:
    // A new asset of a record type, and the address of the record in it (for its fields).
    struct NewAsset {
        std::shared_ptr<Asset> asset;
        void* record = nullptr;
    };

    RecordInfo(std::string name, std::type_index type, std::function<NewAsset()> createAsset)
        : name_(std::move(name)), type_(type), createAsset_(std::move(createAsset)) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    bool IsAsset() const { return static_cast<bool>(createAsset_); }
    // A new default instance, for record types that are assets; nothing for the others.
    NewAsset CreateAsset() const { return createAsset_ ? createAsset_() : NewAsset{}; }

    const std::vector<RecordFieldInfo>& Fields() const { return fields_; }
    const RecordFieldInfo* FindField(std::string_view name) const {
        for (const RecordFieldInfo& field : fields_) {
            if (field.name == name) {
                return &field;
            }
        }
        return nullptr;
    }
    void AddField(RecordFieldInfo field) { fields_.push_back(std::move(field)); }

private:
    std::string name_;
    std::type_index type_;
    std::function<NewAsset()> createAsset_;
    std::vector<RecordFieldInfo> fields_;
};

}  // namespace Engine
