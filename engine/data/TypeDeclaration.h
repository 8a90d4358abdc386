#pragma once

#include <type_traits>

namespace Engine {

template <class T> class Reflect;
template <class E> class ReflectEnum;
template <class T> using TypeBuilder = std::conditional_t<std::is_enum_v<T>, ReflectEnum<T>, Reflect<T>>;

// The registration block of a type; ENGINE_TYPE defines Declare. `Self` names the type inside the block.
template <class T> struct TypeDeclaration {
    using Self = T;
    static void Declare(TypeBuilder<T>& type);
};

} // namespace Engine

// Inside a class whose serialized fields or called methods are private: lets its registration block name them.
#define ENGINE_TYPE_ACCESS(Class) friend struct ::Engine::TypeDeclaration<Class>
