// The localized reference kinds as settings-asset files name them.

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "src/localization/LocalizedAudioClipReference.h"
#include "src/localization/LocalizedMeshReference.h"
#include "src/localization/LocalizedPrefabReference.h"
#include "src/localization/LocalizedResourceReference.h"
#include "src/localization/LocalizedStringDefinition.h"

ENGINE_TYPE(PelkLocalization::LocalizedResourceReference<>, "PelkLocalization.LocalizedResourceReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
ENGINE_TYPE(PelkLocalization::LocalizedAudioClipReference, "PelkLocalization.LocalizedAudioClipReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
ENGINE_TYPE(PelkLocalization::LocalizedMeshReference, "PelkLocalization.LocalizedMeshReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
ENGINE_TYPE(PelkLocalization::LocalizedPrefabReference, "PelkLocalization.LocalizedPrefabReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}

ENGINE_TYPE(PelkLocalization::LocalizedStringDefinition, "PelkLocalization.LocalizedStringDefinition") {
    type.Base<Engine::SettingsAsset>().Field("m_Key", &Self::m_Key).Field("m_DefaultValue", &Self::m_DefaultValue);
}
