#pragma once

#include "engine/data/FieldAttribute.h"

#include <string>

namespace Engine {
class Type;
}

namespace PelkPlayset::Utils::PropertyAttributes {

// Marks an authored text that names a class derived from BaseType (a piece kind, an anchor class, a spot or
// message class); an authoring tool lists the candidates with their namespaces (IsUsingNamespaces) and grouped
// by first letter (IsUsingFirstLetters). The text stored is the class's registered full name.
class SubclassAttribute : public Engine::FieldAttribute {
public:
    SubclassAttribute(const Engine::Type* baseType, bool useNamespaces, bool useFirstLetters)
        : BaseType(baseType), IsUsingNamespaces(useNamespaces), IsUsingFirstLetters(useFirstLetters) {}

    // The text stored for the type: its full name in the type registry; empty for none.
    static std::string GetSerializedName(const Engine::Type* type);
    // The type a stored text names: one lookup in the type registry, which holds the program's own classes and
    // the engine's alike; none for an empty or unknown text.
    static const Engine::Type* GetKeyType(const std::string& key);

    const Engine::Type* BaseType;
    bool IsUsingNamespaces;
    bool IsUsingFirstLetters;
};

} // namespace PelkPlayset::Utils::PropertyAttributes
