/*
 * Registers the prefab reference by name, with its stored fields inherited from
 * LocalizedResourceReferenceBase.
 */
#include "src/localization/LocalizedPrefabReference.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLocalization::LocalizedPrefabReference, "PelkLocalization.LocalizedPrefabReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
