#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The readable C++ name of a type ("Engine::GameObject"), for messages.
std::string TypeName(const std::type_info& type);
// The same without namespaces ("GameObject").
std::string ShortTypeName(const std::type_info& type);

} // namespace Engine
