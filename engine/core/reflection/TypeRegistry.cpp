/*
 * Stores component classes and records in pairs of maps: the name map owns each entry, and the
 * type map holds a plain pointer to the same object. Add and AddRecord both pass through CheckNew
 * before they touch a map, so a refused registration leaves the registry as it was. Field and
 * method lookups climb from a class to its bases through raw base pointers, which is why a base
 * has to be registered before the classes that derive from it.
 */
#include "engine/core/reflection/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/reflection/RegistrationError.h"

namespace Engine {
namespace {

// The C++ name of a type, for error messages.
std::string ReadableName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
    // On failure the raw type name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

// The lineage copies the base's chain here and appends its own address, so the base entry must be
// complete by now and must outlive this one.
TypeInfo::TypeInfo(std::string name, std::type_index type, const TypeInfo* base,
                   std::function<std::unique_ptr<Component>()> create, InstanceCheck isInstance)
    : name_(std::move(name)),
      type_(type),
      base_(base),
      lineage_(base != nullptr ? &base->lineage_ : nullptr),
      create_(std::move(create)),
      isInstance_(isInstance) {}

std::unique_ptr<Component> TypeInfo::Create() const {
    // The factory is empty for abstract classes and for those without a default constructor; these
    // give nullptr.
    return create_ ? create_() : nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    // Recursing before the own loop puts root fields first. A name registered in both base and
    // derived class is visited twice.
    if (const TypeInfo* base = Base()) {
        base->ForEachField(visit);
    }
    for (const FieldInfo& field : fields_) {
        visit(field);
    }
}

// Starts at the class itself, so a derived field hides a base field of the same name. The result
// points into that class's field vector, and a later AddField there may invalidate it.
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

// Matches by name alone, nearest class first; within one class the method added first wins.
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

bool TypeRegistry::BeginModule(std::string_view module) {
    return modules_.emplace(module).second;
}

bool TypeRegistry::HasModule(std::string_view module) const {
    return modules_.contains(module);
}

void TypeRegistry::RequireModule(std::string_view module, std::string_view needed) const {
    // BeginModule records the name at the start of a module, so this shows that the needed module
    // has begun, not that it has finished.
    if (!HasModule(needed)) {
        throw RegistrationError("Type registry: the " + std::string(module) + " types need the " +
                                std::string(needed) + " types registered before them");
    }
}

const TypeInfo& TypeRegistry::RegisteredBase(const std::string& derived, std::type_index base) const {
    const TypeInfo* found = Find(base);
    if (found == nullptr) {
        throw RegistrationError("Type registry: " + derived + " derives from " + ReadableName(base) +
                                ", which is not registered yet: register the base class first");
    }
    return *found;
}

void TypeRegistry::CheckNew(const std::string& name, std::type_index type) const {
    // Components and records share one set of names, so both maps are searched.
    if (byName_.contains(name) || recordsByName_.contains(name)) {
        throw RegistrationError("Type registry: the name " + name + " is registered twice" +
                                (byName_.contains(name) ? "" : " (first as a record)"));
    }
    // Reached only with a free name: this catches the same C++ type under a second name.
    const auto* component = Find(type);
    const auto* record = FindRecord(type);
    if (component != nullptr || record != nullptr) {
        throw RegistrationError("Type registry: " + name + " is a class registered already, as " +
                                (component != nullptr ? component->Name() : record->Name()));
    }
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    CheckNew(info->Name(), info->Type());
    // Taken before the move below. Moving the unique_ptr leaves the object in place, so the
    // reference and the type map's pointer stay valid.
    TypeInfo& added = *info;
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
    // typeid gives the dynamic type and the match is exact: an object of an unregistered subclass
    // yields nullptr, not its base's entry.
    return Find(std::type_index(typeid(component)));
}

RecordInfo& TypeRegistry::AddRecord(std::unique_ptr<RecordInfo> info) {
    CheckNew(info->Name(), info->Type());
    RecordInfo& added = *info;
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
    // An unregistered record type copies nothing and reports nothing.
    if (record == nullptr) {
        return;
    }
    for (const RecordFieldInfo& field : record->Fields()) {
        // The address functions take a mutable pointer, hence the cast on the source. Members that
        // were not registered keep their old value in the target.
        field.type->Copy(field.address(const_cast<void*>(from)), field.address(to), context);
    }
}

}  // namespace Engine
