#pragma once

#include "engine/data/FieldAttribute.h"

#include <typeindex>

namespace PelkPlayset::Utils::PropertyAttributes {

// Marks an authored reference whose object (a component, of ObjectType) must implement InterfaceType, so that
// an authoring tool offers only such objects. The types are C++ type identities: the playset's contracts are
// interfaces the type registry does not hold.
class ImplementsAttribute : public Engine::FieldAttribute {
public:
    ImplementsAttribute(std::type_index objectType, std::type_index interfaceType)
        : ObjectType(objectType), InterfaceType(interfaceType) {}

    std::type_index ObjectType;
    std::type_index InterfaceType;
};

} // namespace PelkPlayset::Utils::PropertyAttributes
