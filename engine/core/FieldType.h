#pragma once

#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

// What a copy needs to redirect references: the originals of a copied hierarchy, each mapped to
// its copy. A reference to anything outside the copy is kept as it is.
class CopyContext {
public:
    // With no map, Map returns pointers unchanged, so a copy made this way keeps referring to the
    // original targets.
    CopyContext() = default;
    // The context stores the pointer and does not own the map, so the map must outlive it and be
    // complete before references are copied.
    explicit CopyContext(const std::unordered_map<const Anchored*, Anchored*>* remap) : remap_(remap) {}

    // With a map holding A -> A2, Map(A) gives A2, Map(B) gives B because B has no entry, and a
    // null pointer stays null.
    template <class T>
    T* Map(T* original) const {
        if (original == nullptr || remap_ == nullptr) {
            return original;
        }
        // The keys are Anchored addresses, which can differ from the T address under multiple
        // inheritance, so the pointer is converted before the lookup.
        const auto found = remap_->find(static_cast<const Anchored*>(original));
        // The map stores its copies as Anchored, so the way back to T is checked at run time; a
        // copy that is not a T would give null.
        return found == remap_->end() ? original : dynamic_cast<T*>(found->second);
    }

private:
    const std::unordered_map<const Anchored*, Anchored*>* remap_ = nullptr;
};

// How the engine handles one C++ type of registered field. Specialise FieldTraits for types
// whose copy is not a plain assignment.
template <class T>
struct FieldTraits {
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldTraits<Handle<T>> {
    static void Copy(const Handle<T>& from, Handle<T>& to, const CopyContext& context) {
        to = Handle<T>(context.Map(from.Get()));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& context) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldTraits<T>::Copy(from[i], to[i], context);
        }
    }
};

// The type-erased face of FieldTraits<T>, one instance per field type.
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual const std::type_info& Type() const = 0;
    virtual void Copy(const void* from, void* to, const CopyContext& context) const = 0;
};

template <class T>
class FieldTypeOf final : public FieldType {
public:
    static const FieldType& Get() {
        static const FieldTypeOf instance;
        return instance;
    }
    const std::type_info& Type() const override { return typeid(T); }
    void Copy(const void* from, void* to, const CopyContext& context) const override {
        FieldTraits<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), context);
    }
};

}  // namespace Engine
