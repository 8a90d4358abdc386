/*
 * Describes ContentInfo for reflection, with its bundle names, main scene and five settings
 * records as fields. The settings headers are included because ContentInfo.h only forward-declares
 * their types.
 */
#include "src/app/content/ContentInfo.h"

#include "src/app/content/DynamicsManager.h"
#include "src/app/content/GraphicsSettings.h"
#include "src/app/content/Physics2DSettings.h"
#include "src/app/content/TagManager.h"
#include "src/app/content/TimeManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Content::ContentInfo, "PelkApp.Content.ContentInfo") {
    // Abstract matches the protected constructor: a ContentInfo exists only as part of a derived
    // type.
    type.Base<PelkCore::Submodules::SubmoduleInfo>()
        .Abstract()
        .Field("m_ResourceAssetBundleName", &Self::m_ResourceAssetBundleName)
        .Field("m_SceneAssetBundleName", &Self::m_SceneAssetBundleName)
        .Field("m_MainScene", &Self::m_MainScene)
        .Field("m_DynamicsManager", &Self::m_DynamicsManager)
        .Field("m_GraphicsSettings", &Self::m_GraphicsSettings)
        .Field("m_Physics2DSettings", &Self::m_Physics2DSettings)
        .Field("m_TagManager", &Self::m_TagManager)
        .Field("m_TimeManager", &Self::m_TimeManager);
}
