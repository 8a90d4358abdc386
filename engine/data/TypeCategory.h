#pragma once

namespace Engine {

// What a registered type is: an engine object (component, settings asset...), a plain record (a copyable value
// that files hold), an enum, or a plain class (a polymorphic class that is not an engine object, entered by name
// with its base chain so that code can tell an instance's exact class; never made by the registry).
enum class TypeCategory { Object, Record, Enum, Class };

} // namespace Engine
