#pragma once

#include "engine/data/Type.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

class Component;
class GameObject;

// The closed registry of serializable types. Registration blocks (ENGINE_TYPE) are collected during static
// initialisation and built once, on first use; nothing is loaded at run time.
class TypeRegistry {
public:
    using Runner = void (*)(Type&);
    template <class T> static bool Declare(const char* fullName) {
        return AddDeclaration(fullName, typeid(T), &Run<T>);
    }
    static bool AddDeclaration(const char* fullName, const std::type_info& cppType, Runner runner);

    static const Type* Find(std::string_view fullName);
    static const Type* Find(const std::type_info& cppType);
    static std::vector<const Type*> All();

    // Adds a component of the named type, made as code makes it (member initialisers). Null, with an
    // error logged, for an unknown type or one that is not a creatable component.
    static Component* AddComponent(GameObject* object, std::string_view fullName);

private:
    template <class T> static void Run(Type& type) {
        TypeBuilder<T> builder(type);
        TypeDeclaration<T>::Declare(builder);
    }
};

} // namespace Engine

#define ENGINE_TYPE_CONCAT2(a, b) a##b
#define ENGINE_TYPE_CONCAT(a, b) ENGINE_TYPE_CONCAT2(a, b)
// The registration block of a serializable type, written at global scope in the type's .cpp:
//
//   ENGINE_TYPE(PelkTouch::TouchArea, "PelkTouch.TouchArea") {
//       type.Base<Engine::Behaviour>()
//           .Field("m_Radius", &Self::m_Radius, 1.5f).Alias("radius")
//           .Method("Refresh", &Self::Refresh);
//   }
#define ENGINE_TYPE(Class, fullName)                                                                                   \
    template <> void Engine::TypeDeclaration<Class>::Declare(Engine::TypeBuilder<Class>& type);                        \
    static const bool ENGINE_TYPE_CONCAT(s_EngineType_, __LINE__) = ::Engine::TypeRegistry::Declare<Class>(fullName);  \
    template <> void Engine::TypeDeclaration<Class>::Declare([[maybe_unused]] Engine::TypeBuilder<Class>& type)
