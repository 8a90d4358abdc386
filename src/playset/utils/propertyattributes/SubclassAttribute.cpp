/*
 * Converts between a registered class and the text stored for it, so a name from GetSerializedName
 * leads back to its class through GetKeyType.
 */
#include "src/playset/utils/propertyattributes/SubclassAttribute.h"

#include "engine/data/Type.h"

namespace PelkPlayset::Utils::PropertyAttributes {

std::string SubclassAttribute::GetSerializedName(const Engine::Type* type) {
    return type ? type->FullName() : std::string();
}

const Engine::Type* SubclassAttribute::GetKeyType(const std::string& key) {
    return key.empty() ? nullptr : Engine::Type::Find(key);
}

} // namespace PelkPlayset::Utils::PropertyAttributes
