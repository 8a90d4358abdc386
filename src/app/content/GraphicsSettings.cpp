/*
 * Registers the graphics record for reflection, with its private content guid, its shader names
 * and a callable Reset.
 */
#include "src/app/content/GraphicsSettings.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Content::GraphicsSettings, "PelkApp.Content.GraphicsSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_AlwaysIncludedShaders", &Self::m_AlwaysIncludedShaders)
        .Method("Reset", &Self::Reset);
}
