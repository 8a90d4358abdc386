// The localized reference kinds as settings-asset files name them.

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "src/localization/LocalizedAudioClipReference.h"
#include "src/localization/LocalizedMeshReference.h"
#include "src/localization/LocalizedPrefabReference.h"
#include "src/localization/LocalizedResourceReference.h"
#include "src/localization/LocalizedStringDefinition.h"

// Only the form with the default type argument is registered here; the typed kinds do it in their
// own files. The fields come from the base's registration.
ENGINE_TYPE(PelkLocalization::LocalizedResourceReference<>, "PelkLocalization.LocalizedResourceReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
