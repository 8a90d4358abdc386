/*
 * Describes a type known only at run time; a null type is named "Object" and counts as no
 * component.
 */
#include "src/core/resources/ResourceAssetType.h"

#include "engine/data/Resources.h"

namespace PelkCore::Resources {

ResourceAssetType ResourceAssetType::From(const Engine::Type* type) {
    return ResourceAssetType(type ? type->Name() : "Object", type && type->IsComponent(), type,
                             Engine::Resources::FilterFor(type));
}

} // namespace PelkCore::Resources
