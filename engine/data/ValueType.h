/*
 * Builds a runtime description of a C++ type: its kind, its integer storage, and plain function
 * pointers that work on a value through void pointers. DescribeValue makes one description per
 * type with Make, which picks its branch at compile time; a list points to the description of its
 * element, so nested types form a chain that can be walked recursively. The callbacks cast without
 * checking, so the pointer passed in must be to exactly the described type. Callbacks that do not
 * fit the kind stay null, so look at the kind first.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Gradient.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/data/AssetCast.h"
#include "engine/data/ValueKind.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Object;

// A description of a serializable C++ value type, free of JSON, so that registering a type costs no JSON
// headers. The readers and writers (ValueSerializer) work from it alone.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    // For a Record this is the only link to the concrete type, as Make sets nothing else but the
    // kind.
    const std::type_info* cppType = nullptr;
    // Int and Enum: the storage.
    int intBytes = 0;
    bool intSigned = true;
    // List: the element and the container (fixedSize > 0 for std::array).
    const ValueType* element = nullptr;
    size_t fixedSize = 0;
    size_t (*size)(const void* list) = nullptr;
    // Stays null for std::array, whose length cannot change.
    void (*resize)(void* list, size_t count) = nullptr;
    // The index is not checked, and for a vector the returned pointer dies when a resize
    // reallocates.
    void* (*at)(void* list, size_t index) = nullptr;
    const void* (*atConst)(const void* list, size_t index) = nullptr;
    // ObjectRef: read and set; set refuses (false) an object of another type.
    Object* (*getRef)(const void* ref) = nullptr;
    bool (*setRef)(void* ref, Object* target) = nullptr;
    // AssetRef: read and set from a loaded asset (a template yields its component); false for another type.
    std::shared_ptr<Object> (*getAsset)(const void* handle) = nullptr;
    bool (*setAsset)(void* handle, const std::shared_ptr<Object>& asset) = nullptr;
    // Of the referenced type, for messages.
    const std::type_info* targetType = nullptr;
};

// Declared ahead because it and Make call each other for list elements.
template <class V> const ValueType& DescribeValue();

namespace ValueTypeDetail {

// These traits match the exact type only: a const std::vector, for example, falls to the primary
// template and reads as false.
template <class V> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Element = E; };
template <class V> struct IsArray : std::false_type {};
template <class E, size_t N> struct IsArray<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr size_t Size = N;
};
template <class V> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class V> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Target = T; };

// A T that does not derive from Object, such as an interface, must be polymorphic for the
// cross-cast; the result is null when the instance is no Object.
template <class T> Object* AsObject(T* value) {
    if constexpr (std::is_base_of_v<Object, T>)
        return value;
    else
        return dynamic_cast<Object*>(value);
}

// The bool test must precede the integral one, since bool is integral too and would become an Int.
// An int16_t gives Int with intBytes 2 and intSigned true.
template <class V> ValueType Make() {
    ValueType t;
    t.cppType = &typeid(V);
    if constexpr (std::is_same_v<V, bool>) {
        t.kind = ValueKind::Bool;
    } else if constexpr (std::is_enum_v<V>) {
        t.kind = ValueKind::Enum;
        t.intBytes = sizeof(V);
        // is_signed is false for an enum type itself, so the underlying type is asked.
        t.intSigned = std::is_signed_v<std::underlying_type_t<V>>;
    } else if constexpr (std::is_integral_v<V>) {
        t.kind = ValueKind::Int;
        t.intBytes = sizeof(V);
        t.intSigned = std::is_signed_v<V>;
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<V, double>) {
        t.kind = ValueKind::Double;
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = ValueKind::String;
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        t.kind = ValueKind::OptionalString;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        t.kind = ValueKind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        t.kind = ValueKind::Vector3;
    } else if constexpr (std::is_same_v<V, Vector4>) {
        t.kind = ValueKind::Vector4;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        t.kind = ValueKind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = ValueKind::Color;
    } else if constexpr (std::is_same_v<V, Color32>) {
        t.kind = ValueKind::Color32;
    } else if constexpr (std::is_same_v<V, Rect>) {
        t.kind = ValueKind::Rect;
    } else if constexpr (std::is_same_v<V, Bounds>) {
        t.kind = ValueKind::Bounds;
    } else if constexpr (std::is_same_v<V, AnimationCurve>) {
        t.kind = ValueKind::AnimationCurve;
    } else if constexpr (std::is_same_v<V, Gradient>) {
        t.kind = ValueKind::Gradient;
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        // The at callbacks return an element's address, which the packed bits of std::vector<bool>
        // do not have.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<char> or a record instead of std::vector<bool>");
        t.kind = ValueKind::List;
        // The element's description is a static, so its address stays good. A vector of
        // std::array<float, 3> gives List, then List with fixedSize 3, then Float.
        t.element = &DescribeValue<E>();
        t.size = [](const void* list) { return static_cast<const V*>(list)->size(); };
        t.resize = [](void* list, size_t count) { static_cast<V*>(list)->resize(count); };
        t.at = [](void* list, size_t i) -> void* { return &(*static_cast<V*>(list))[i]; };
        t.atConst = [](const void* list, size_t i) -> const void* { return &(*static_cast<const V*>(list))[i]; };
    } else if constexpr (IsArray<V>::value) {
        t.kind = ValueKind::List;
        t.element = &DescribeValue<typename IsArray<V>::Element>();
        t.fixedSize = IsArray<V>::Size;
        t.size = [](const void*) { return IsArray<V>::Size; };
        t.at = [](void* list, size_t i) -> void* { return &(*static_cast<V*>(list))[i]; };
        t.atConst = [](const void* list, size_t i) -> const void* { return &(*static_cast<const V*>(list))[i]; };
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        t.kind = ValueKind::ObjectRef;
        t.targetType = &typeid(T);
        t.getRef = [](const void* ref) { return AsObject<T>(static_cast<const V*>(ref)->Get()); };
        t.setRef = [](void* ref, Object* target) {
            // A null target is accepted and clears the reference; only a failed cast of a real
            // object is refused, before the reference is touched.
            T* typed = target ? dynamic_cast<T*>(target) : nullptr;
            if (target && !typed) return false;
            *static_cast<V*>(ref) = typed;
            return true;
        };
    } else if constexpr (IsShared<V>::value) {
        using T = typename IsShared<V>::Target;
        t.kind = ValueKind::AssetRef;
        t.targetType = &typeid(T);
        t.getAsset = [](const void* handle) -> std::shared_ptr<Object> {
            const V& asset = *static_cast<const V*>(handle);
            Object* object = asset ? AsObject<T>(asset.get()) : nullptr;
            // The aliasing constructor shares ownership with the handle while pointing at its
            // Object part, which also works where T does not convert to Object.
            return object ? std::shared_ptr<Object>(asset, object) : nullptr;
        };
        t.setAsset = [](void* handle, const std::shared_ptr<Object>& asset) {
            Asset<T> typed = AssetCastTo<T>(asset);
            // A null asset clears the handle; a failed cast returns before the handle is changed.
            if (asset && !typed) return false;
            *static_cast<V*>(handle) = std::move(typed);
            return true;
        };
    } else {
        // Only class types with a default constructor pass, so a raw pointer field fails to
        // compile. Registration is not checked here.
        static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                      "a serialized field is a number, bool, string, enum, math value, list, Ref, Asset or a "
                      "registered record");
        t.kind = ValueKind::Record;
    }
    return t;
}

} // namespace ValueTypeDetail

// Built on the first call and kept for the program's life, so its address may be stored. Make does
// not look into a record's fields, so a record holding a list of itself does not re-enter this
// initialisation.
template <class V> const ValueType& DescribeValue() {
    static const ValueType type = ValueTypeDetail::Make<V>();
    return type;
}

} // namespace Engine
