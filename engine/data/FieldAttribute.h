#pragma once

namespace Engine {

// Base of the attributes that tell an authoring tool how to show a field. At run time they only hold
// their arguments.
class FieldAttribute {
public:
    virtual ~FieldAttribute() = default;
};

} // namespace Engine
