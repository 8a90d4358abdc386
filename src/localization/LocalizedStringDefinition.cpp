/*
 * Registers the definition asset for reflection, adding its key and default text to the settings
 * asset base.
 */
#include "src/localization/LocalizedStringDefinition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLocalization::LocalizedStringDefinition, "PelkLocalization.LocalizedStringDefinition") {
    type.Base<Engine::SettingsAsset>().Field("m_Key", &Self::m_Key).Field("m_DefaultValue", &Self::m_DefaultValue);
}
