#pragma once

#include "engine/core/Component.h"
#include "engine/data/EnumValue.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/PropertyInfo.h"
#include "engine/data/TypeCategory.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Object;

// A registered type: its names, base chain, factory, serialized fields with their authoring defaults, former
// field names and the methods and properties reached by name. Types live for the whole process; the registry is
// closed (every type is compiled in and registered with ENGINE_TYPE).
//
// Members reached by name answer false or none, silently, for a missing member, a member of another kind or an
// object of another type; an exception of the member itself reaches the caller.
class Type {
public:
    // "TouchArea" for "PelkTouch.TouchArea".
    const std::string& Name() const { return m_Name; }
    const std::string& FullName() const { return m_FullName; }
    TypeCategory Category() const { return m_Category; }
    const std::type_info& CppType() const { return *m_CppType; }
    const Type* BaseType() const { return m_Base; }
    // This type, then its base, then the base's base...
    std::vector<const Type*> BaseChain() const;
    // Itself or derived from `other`.
    bool Is(const Type& other) const;
    bool IsComponent() const;

    // The fields of the base chain first, then this type's own, in declaration order.
    std::vector<const FieldInfo*> Fields() const;
    const std::vector<FieldInfo>& OwnFields() const { return m_Fields; }
    // By current name, then by former name, over the base chain.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Calls the named method on the object; false when the type has no such method or the object is not of
    // this type.
    bool Invoke(Object& target, std::string_view method) const;
    // The same for a method taking one text; false also when the named method takes no text.
    bool Invoke(Object& target, std::string_view method, const std::string& text) const;
    // The answer of the named parameterless method returning a bool; false also when there is no such method.
    bool InvokeBool(Object& target, std::string_view method) const;
    // By name, over the base chain.
    const PropertyInfo* FindProperty(std::string_view name) const;
    // Sets the named instance property that holds a parameterless callback; false when the type has no such
    // property or the object is not of this type.
    bool SetProperty(Object& target, std::string_view property, std::function<void()> callback) const;
    // Reads the named static property (no object needed): the engine object it gives, or null when it gives none
    // or the type has no such static property.
    Object* GetStaticProperty(std::string_view property) const;

    // Whether Create works (an engine object, not abstract, default constructible).
    bool CanCreate() const { return m_Factory != nullptr; }
    // A new object as code makes it: its member initialisers. Null when it cannot be created.
    std::unique_ptr<Object> Create() const;
    // A new object as a file read starts it: the authoring defaults.
    std::unique_ptr<Object> CreateWithAuthoringDefaults() const;
    // Sets every field of the base chain that declares an authoring default. `instance` is the C++ object:
    // an Object* for object types, the record itself for records.
    void ApplyAuthoringDefaults(void* instance) const;
    // The object as this type (dynamic cast), or null.
    Object* Cast(Object* object) const { return object && m_Cast ? m_Cast(object) : nullptr; }
    // The pointer through which this type's fields are reached: the C++ object for an Object* of this type.
    void* InstancePointer(Object* object) const { return object && m_Instance ? m_Instance(object) : nullptr; }
    // How components of this type are copied and which per-frame calls they have.
    const ComponentKind& KindOfComponent() const { return m_ComponentKind; }

    // Enums: the named values, in declaration order.
    const std::vector<EnumValue>& EnumValues() const { return m_EnumValues; }
    std::optional<int64_t> EnumValueOf(std::string_view name) const;
    // The first name of the value, or empty.
    std::string EnumNameOf(int64_t value) const;

    // Lookups in the registry.
    static const Type* Find(std::string_view fullName);
    static const Type* Find(const std::type_info& cppType);
    template <class T> static const Type* Of() { return Find(typeid(T)); }
    // The registered type of the instance's exact class (its dynamic type: an engine object or a plain class
    // seen through its base), or null.
    template <class T> static const Type* Of(const T& instance) { return Find(typeid(instance)); }
    // Every registered type, in order of full name.
    static std::vector<const Type*> All();

private:
    friend class TypeRegistry;
    friend class TypeRegistryBuilder;
    template <class T> friend class Reflect;
    template <class E> friend class ReflectEnum;

    std::string m_Name;
    std::string m_FullName;
    TypeCategory m_Category = TypeCategory::Object;
    const std::type_info* m_CppType = nullptr;
    const std::type_info* m_BaseCppType = nullptr;
    const Type* m_Base = nullptr;
    bool m_IsComponent = false;
    std::unique_ptr<Object> (*m_Factory)() = nullptr;
    Object* (*m_Cast)(Object*) = nullptr;
    void* (*m_Instance)(Object*) = nullptr;
    ComponentKind m_ComponentKind;
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
    std::vector<PropertyInfo> m_Properties;
    std::vector<EnumValue> m_EnumValues;
};

} // namespace Engine
