#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueType.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

// The builder of a registration block for a class: an engine object, a plain class (polymorphic, not an engine
// object: entered with its base chain, never made by the registry) or a plain record (a copyable value).
template <class T> class Reflect {
public:
    explicit Reflect(Type& type) : m_Type(type) {
        m_Type.m_CppType = &typeid(T);
        if constexpr (std::is_base_of_v<Object, T>) {
            m_Type.m_Category = TypeCategory::Object;
            m_Type.m_Cast = [](Object* object) -> Object* { return dynamic_cast<T*>(object) ? object : nullptr; };
            m_Type.m_Instance = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                m_Type.m_Factory = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
            if constexpr (std::is_base_of_v<Component, T>) {
                m_Type.m_IsComponent = true;
                m_Type.m_ComponentKind = ComponentKindOf<T>();
            }
        } else if constexpr (std::is_polymorphic_v<T>) {
            m_Type.m_Category = TypeCategory::Class;
        } else {
            static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                          "a record is default constructible and copyable");
            m_Type.m_Category = TypeCategory::Record;
        }
    }

    // The registered base class (its fields and methods are inherited).
    template <class B> Reflect& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B is a base class of the type");
        m_Type.m_BaseCppType = &typeid(B);
        return *this;
    }
    // No factory: the type is only a base, or is created by the engine.
    Reflect& Abstract() {
        m_Type.m_Factory = nullptr;
        return *this;
    }
    // A serialized field whose authoring default is its member initialiser.
    template <class V, class C> Reflect& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to the type or a base");
        FieldInfo field;
        field.name = std::move(name);
        field.valueType = &DescribeValue<V>();
        field.owner = &m_Type;
        field.access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        m_Type.m_Fields.push_back(std::move(field));
        return *this;
    }
    // A serialized field with its authoring default (what a file that omits it gets).
    template <class V, class C, class D> Reflect& Field(std::string name, V C::*member, D authoringDefault) {
        Field(std::move(name), member);
        m_Type.m_Fields.back().applyDefault = [member, value = V(std::move(authoringDefault))](void* owner) {
            static_cast<T*>(owner)->*member = value;
        };
        return *this;
    }
    // A former name of the field declared last.
    Reflect& Alias(std::string formerName) {
        if (!m_Type.m_Fields.empty()) m_Type.m_Fields.back().aliases.push_back(std::move(formerName));
        return *this;
    }
    // A method called by name.
    template <class C> Reflect& Method(std::string name, void (C::*method)()) {
        AddMethod<C>(std::move(name)).call = [method](void* self) { (static_cast<T*>(self)->*method)(); };
        return *this;
    }
    template <class C> Reflect& Method(std::string name, void (C::*method)() const) {
        AddMethod<C>(std::move(name)).call = [method](void* self) { (static_cast<const T*>(self)->*method)(); };
        return *this;
    }
    // A method called by name with one text (a native message).
    template <class C> Reflect& Method(std::string name, void (C::*method)(const std::string&)) {
        AddMethod<C>(std::move(name)).callWithText = [method](void* self, const std::string& text) {
            (static_cast<T*>(self)->*method)(text);
        };
        return *this;
    }
    // A method asked by name, answering yes or no.
    template <class C> Reflect& Method(std::string name, bool (C::*method)()) {
        AddMethod<C>(std::move(name)).ask = [method](void* self) { return (static_cast<T*>(self)->*method)(); };
        return *this;
    }
    template <class C> Reflect& Method(std::string name, bool (C::*method)() const) {
        AddMethod<C>(std::move(name)).ask = [method](void* self) { return (static_cast<const T*>(self)->*method)(); };
        return *this;
    }
    // An instance property set by name to a parameterless callback.
    template <class C> Reflect& Property(std::string name, std::function<void()> C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the property belongs to the type or a base");
        PropertyInfo& property = AddProperty(std::move(name));
        property.setCallback = [member](void* self, std::function<void()> callback) {
            static_cast<T*>(self)->*member = std::move(callback);
        };
        return *this;
    }
    // A static property read by name without an object: an engine object, or none.
    template <class R> Reflect& StaticProperty(std::string name, R* (*getter)()) {
        static_assert(std::is_base_of_v<Object, R>, "a static property read by name gives an engine object");
        AddProperty(std::move(name)).getStatic = [getter]() -> Object* { return getter(); };
        return *this;
    }

private:
    template <class C> MethodInfo& AddMethod(std::string name) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to the type or a base");
        MethodInfo& method = m_Type.m_Methods.emplace_back();
        method.name = std::move(name);
        method.owner = &m_Type;
        return method;
    }
    PropertyInfo& AddProperty(std::string name) {
        PropertyInfo& property = m_Type.m_Properties.emplace_back();
        property.name = std::move(name);
        property.owner = &m_Type;
        return property;
    }

    Type& m_Type;
};

// The builder of a registration block for an enum: its names. A file gives a value by name or by number.
template <class E> class ReflectEnum {
public:
    explicit ReflectEnum(Type& type) : m_Type(type) {
        m_Type.m_CppType = &typeid(E);
        m_Type.m_Category = TypeCategory::Enum;
    }
    ReflectEnum& Value(std::string name, E value) {
        m_Type.m_EnumValues.push_back({std::move(name), static_cast<int64_t>(value)});
        return *this;
    }

private:
    Type& m_Type;
};

} // namespace Engine
