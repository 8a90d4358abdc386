#pragma once

namespace Engine {

// What a registered type is: an engine object (component, settings asset...), a plain record, or an enum.
enum class TypeCategory { Object, Record, Enum };

} // namespace Engine
