/*
 * Registers the mesh reference by name, with its stored fields inherited from
 * LocalizedResourceReferenceBase.
 */
#include "src/localization/LocalizedMeshReference.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLocalization::LocalizedMeshReference, "PelkLocalization.LocalizedMeshReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
