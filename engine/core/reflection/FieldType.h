#pragma once

// How each C++ type of a registered field is copied (with references redirected) and read and
// written as scene data; FieldType is that, erased, for the registry.
//
// Sections:
//   copying                the context that redirects references; copying a record's fields
//   plain values           the default traits: booleans, numbers, enumerations, texts and records
//   number groups          vectors, colours and rectangles as lists of numbers
//   references and assets  handles to objects and components, assets by content path
//   lists                  vectors and fixed-size arrays of any field type
//   the erased type        FieldType, one instance per field type

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/FieldReader.h"
#include "engine/core/reflection/FieldWriter.h"

namespace Engine {

// ---- copying ----

// What a copy needs to redirect references: the originals of a copied hierarchy, each mapped to
// its copy. A reference to anything outside the copy is kept as it is.
class CopyContext {
public:
    CopyContext() = default;
    explicit CopyContext(const std::unordered_map<const Anchored*, Anchored*>* remap) : remap_(remap) {}

    template <class T>
    T* Map(T* original) const {
        if (original == nullptr || remap_ == nullptr) {
            return original;
        }
        const auto found = remap_->find(static_cast<const Anchored*>(original));
        return found == remap_->end() ? original : dynamic_cast<T*>(found->second);
    }

private:
    const std::unordered_map<const Anchored*, Anchored*>* remap_ = nullptr;
};

// Copies the registered fields of a record (TypeRegistry::RegisterRecord) with the context, so
// that references inside records are redirected too; nothing for types that are not records.
void CopyRecordFields(std::type_index type, const void* from, void* to, const CopyContext& context);

// ---- plain values ----

template <class E>
std::vector<EnumEntry> EnumEntries() {
    std::vector<EnumEntry> entries;
    for (const auto& [value, name] : EnumNames<E>::All()) {
        entries.push_back({static_cast<std::int64_t>(value), name});
    }
    return entries;
}

// How the engine handles one C++ type of registered field: copying it (instantiate) and reading
// and writing it as scene data. Specialise FieldTraits for types whose copy is not a plain
// assignment or that scene data writes in a form of their own. Types without a form in scene
// data (pointers, callables) can still be registered for copying; reading them is an error.
template <class T>
struct FieldTraits {
    static void Copy(const T& from, T& to, const CopyContext& context) {
        to = from;
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
            CopyRecordFields(typeid(T), &from, &to, context);
        }
    }

    static void Read(FieldReader& in, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            in.ReadBool(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            std::int64_t read = 0;
            if (in.ReadInteger(read, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
                value = static_cast<T>(read);
            }
        } else if constexpr (std::is_integral_v<T>) {
            std::uint64_t read = 0;
            if (in.ReadUnsigned(read, std::numeric_limits<T>::max())) {
                value = static_cast<T>(read);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            double read = 0.0;
            if (in.ReadNumber(read)) {
                value = static_cast<T>(read);
            }
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            std::int64_t read = static_cast<std::int64_t>(value);
            const std::vector<EnumEntry> names = EnumEntries<T>();
            constexpr auto minimum = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
            constexpr auto maximum =
                std::numeric_limits<Underlying>::max() > std::numeric_limits<std::int64_t>::max()
                    ? std::numeric_limits<std::int64_t>::max()
                    : static_cast<std::int64_t>(std::numeric_limits<Underlying>::max());
            if (in.ReadEnum(read, names, minimum, maximum)) {
                value = static_cast<T>(read);
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            in.ReadString(value);
        } else if constexpr (std::is_class_v<T>) {
            in.ReadRecord(&value, typeid(T));
        } else {
            in.Error("a field of this type cannot be set from scene data");
        }
    }

    static void Write(FieldWriter& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out.WriteBool(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            out.WriteInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            out.WriteUnsigned(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            out.WriteFloat(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            out.WriteNumber(static_cast<double>(value));
        } else if constexpr (std::is_enum_v<T>) {
            out.WriteEnum(static_cast<std::int64_t>(value), EnumEntries<T>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.WriteString(value);
        } else if constexpr (std::is_class_v<T>) {
            out.WriteRecord(&value, typeid(T));
        } else {
            out.Error("a field of this type cannot be written as scene data");
        }
    }
};

// ---- number groups ----

// Vectors, colours and rectangles are groups of numbers: [x, y], [x, y, z], [x, y, z, w],
// [r, g, b, a], [x, y, width, height]. A Vector3 may leave out z and a colour its alpha.
// The member order of each group:
struct Vector2Numbers {
    static std::array<float, 2> ToNumbers(const Vector2& v) { return {v.x, v.y}; }
    static Vector2 FromNumbers(const std::array<float, 2>& n) { return {n[0], n[1]}; }
};
struct Vector3Numbers {
    static std::array<float, 3> ToNumbers(const Vector3& v) { return {v.x, v.y, v.z}; }
    static Vector3 FromNumbers(const std::array<float, 3>& n) { return {n[0], n[1], n[2]}; }
};
struct Vector4Numbers {
    static std::array<float, 4> ToNumbers(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    static Vector4 FromNumbers(const std::array<float, 4>& n) { return {n[0], n[1], n[2], n[3]}; }
};
struct ColorNumbers {
    static std::array<float, 4> ToNumbers(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color FromNumbers(const std::array<float, 4>& n) { return {n[0], n[1], n[2], n[3]}; }
};
struct RectNumbers {
    static std::array<float, 4> ToNumbers(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
    static Rect FromNumbers(const std::array<float, 4>& n) { return {n[0], n[1], n[2], n[3]}; }
};

template <class T, class Numbers, std::size_t Count, std::size_t Optional>
struct NumberGroupFieldTraits {
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
    static void Read(FieldReader& in, T& value) {
        std::array<float, Count> numbers = Numbers::ToNumbers(value);
        if (in.ReadNumbers(numbers, Optional)) {
            value = Numbers::FromNumbers(numbers);
        }
    }
    static void Write(FieldWriter& out, const T& value) {
        const std::array<float, Count> numbers = Numbers::ToNumbers(value);
        out.WriteNumbers(numbers);
    }
};

template <>
struct FieldTraits<Vector2> : NumberGroupFieldTraits<Vector2, Vector2Numbers, 2, 0> {};
template <>
struct FieldTraits<Vector3> : NumberGroupFieldTraits<Vector3, Vector3Numbers, 3, 1> {};
template <>
struct FieldTraits<Vector4> : NumberGroupFieldTraits<Vector4, Vector4Numbers, 4, 0> {};
template <>
struct FieldTraits<Color> : NumberGroupFieldTraits<Color, ColorNumbers, 4, 1> {};
template <>
struct FieldTraits<Rect> : NumberGroupFieldTraits<Rect, RectNumbers, 4, 0> {};

// ---- references and assets ----

// References to scene objects and components of the same document.
template <class T>
struct FieldTraits<Handle<T>> {
    static void Copy(const Handle<T>& from, Handle<T>& to, const CopyContext& context) {
        to = Handle<T>(context.Map(from.Get()));
    }
    static void Read(FieldReader& in, Handle<T>& value) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>) {
            SceneObject* target = nullptr;
            if (in.ReadObjectReference(target)) {
                value = Handle<T>(target);
            }
        } else {
            Anchored* target = nullptr;
            if (in.ReadComponentReference(target, typeid(T), &Accepts)) {
                value = Handle<T>(dynamic_cast<T*>(target));
            }
        }
    }
    static void Write(FieldWriter& out, const Handle<T>& value) { out.WriteReference(value.Get()); }

private:
    static bool Accepts(const Anchored& target) { return dynamic_cast<const T*>(&target) != nullptr; }
};

// Assets by content path, shared for the whole run.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) {
        to = from;
    }
    static void Read(FieldReader& in, std::shared_ptr<T>& value) {
        if constexpr (std::is_base_of_v<Asset, std::remove_cv_t<T>>) {
            std::shared_ptr<Asset> asset;
            if (in.ReadAsset(asset, typeid(std::remove_cv_t<T>), &Accepts)) {
                value = std::dynamic_pointer_cast<T>(asset);
            }
        } else {
            in.Error("only assets can be set by content path");
        }
    }
    static void Write(FieldWriter& out, const std::shared_ptr<T>& value) {
        if constexpr (std::is_base_of_v<Asset, std::remove_cv_t<T>>) {
            out.WriteAsset(value.get());
        } else {
            out.Error("only assets can be written by content path");
        }
    }

private:
    static bool Accepts(const Asset& asset) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Asset>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&asset) != nullptr;
        }
    }
};

// ---- lists ----

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            to = from;
        } else {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                FieldTraits<T>::Copy(from[i], to[i], context);
            }
        }
    }
    static void Read(FieldReader& in, std::vector<T>& value) {
        const std::optional<std::size_t> size = in.ReadListSize();
        if (!size) {
            return;
        }
        std::vector<T> read;
        read.reserve(*size);
        for (std::size_t i = 0; i < *size; ++i) {
            T element{};
            in.EnterElement(i);
            FieldTraits<T>::Read(in, element);
            in.Leave();
            read.push_back(std::move(element));
        }
        value = std::move(read);
    }
    static void Write(FieldWriter& out, const std::vector<T>& value) {
        out.BeginList();
        if constexpr (std::is_same_v<T, bool>) {
            for (const bool element : value) {
                out.WriteBool(element);
            }
        } else {
            for (const T& element : value) {
                FieldTraits<T>::Write(out, element);
            }
        }
        out.EndList();
    }
};

template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& context) {
        for (std::size_t i = 0; i < N; ++i) {
            FieldTraits<T>::Copy(from[i], to[i], context);
        }
    }
    static void Read(FieldReader& in, std::array<T, N>& value) {
        const std::optional<std::size_t> size = in.ReadListSize();
        if (!size) {
            return;
        }
        if (*size != N) {
            in.Error("expected a list of " + std::to_string(N) + " values, got a list of " +
                     std::to_string(*size));
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            in.EnterElement(i);
            FieldTraits<T>::Read(in, value[i]);
            in.Leave();
        }
    }
    static void Write(FieldWriter& out, const std::array<T, N>& value) {
        out.BeginList();
        for (const T& element : value) {
            FieldTraits<T>::Write(out, element);
        }
        out.EndList();
    }
};

// ---- the erased type ----

// The type-erased face of FieldTraits<T>, one instance per field type.
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual const std::type_info& Type() const = 0;
    virtual void Copy(const void* from, void* to, const CopyContext& context) const = 0;
    virtual void Read(FieldReader& in, void* to) const = 0;
    virtual void Write(FieldWriter& out, const void* from) const = 0;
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
    void Read(FieldReader& in, void* to) const override {
        if constexpr (requires(T & value) { FieldTraits<T>::Read(in, value); }) {
            FieldTraits<T>::Read(in, *static_cast<T*>(to));
        } else {
            in.Error("a field of this type cannot be set from scene data");
        }
    }
    void Write(FieldWriter& out, const void* from) const override {
        if constexpr (requires(const T& value) { FieldTraits<T>::Write(out, value); }) {
            FieldTraits<T>::Write(out, *static_cast<const T*>(from));
        } else {
            out.Error("a field of this type cannot be written as scene data");
        }
    }
};

}  // namespace Engine
