#include "engine/core/reflection/TypeRegistry.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {

TypeInfo::TypeInfo(std::string name, std::type_index type, std::optional<std::type_index> base,
                   std::function<std::unique_ptr<Component>()> create)
    : name_(std::move(name)), type_(type), base_(base), create_(std::move(create)) {}

const TypeInfo* TypeInfo::Base() const {
    return base_ ? TypeRegistry::Instance().Find(*base_) : nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return create_ ? create_() : nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (const TypeInfo* base = Base()) {
        base->ForEachField(visit);
    }
    for (const FieldInfo& field : fields_) {
        visit(field);
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        for (const FieldInfo& field : type->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        for (const MethodInfo& method : type->methods_) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        if (type->name_ == typeName) {
            return true;
        }
    }
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::WarnIfShared(const std::string& name, bool isRecord) const {
    if (isRecord ? byName_.contains(name) : recordsByName_.contains(name)) {
        Log::Error("Type registry: " + name +
                   " names both a component and a record; scene data cannot tell them apart");
    }
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo& added = *info;
    if (byName_.contains(added.Name())) {
        Log::Error("Type registry: the name " + added.Name() + " is registered twice; the first one stays");
        return *byName_.find(added.Name())->second;
    }
    WarnIfShared(added.Name(), false);
    byType_[added.Type()] = &added;
    byName_.emplace(added.Name(), std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

RecordInfo& TypeRegistry::AddRecord(std::unique_ptr<RecordInfo> info) {
    RecordInfo& added = *info;
    if (recordsByName_.contains(added.Name())) {
        Log::Error("Type registry: the record name " + added.Name() +
                   " is registered twice; the first one stays");
        RecordInfo& first = *recordsByName_.find(added.Name())->second;
        if (first.Type() == added.Type()) {
            return first;
        }
        // Another type under a taken name: its fields go to an entry no lookup finds.
        unreachableRecords_.push_back(std::move(info));
        return added;
    }
    WarnIfShared(added.Name(), true);
    recordsByType_[added.Type()] = &added;
    recordsByName_.emplace(added.Name(), std::move(info));
    return added;
}

const RecordInfo* TypeRegistry::FindRecord(std::string_view name) const {
    const auto found = recordsByName_.find(name);
    return found == recordsByName_.end() ? nullptr : found->second.get();
}

const RecordInfo* TypeRegistry::FindRecord(std::type_index type) const {
    const auto found = recordsByType_.find(type);
    return found == recordsByType_.end() ? nullptr : found->second;
}

void CopyRecordFields(std::type_index type, const void* from, void* to, const CopyContext& context) {
    const RecordInfo* record = TypeRegistry::Instance().FindRecord(type);
    if (record == nullptr) {
        return;
    }
    for (const RecordFieldInfo& field : record->Fields()) {
        field.type->Copy(field.address(const_cast<void*>(from)), field.address(to), context);
    }
}

}  // namespace Engine
