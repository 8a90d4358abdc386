#pragma once

namespace Engine {

// What a registered type is: an engine object (component, settings asset...), a plain record (a default
// constructible, copyable value that files hold), an enum, or a plain class (not an engine object, abstract or made
// only with its arguments: entered by name with its base chain so that code can tell an instance's exact class;
// never made by the registry).
enum class TypeCategory { Object, Record, Enum, Class };

} // namespace Engine
