/*
 * Registers the project settings with reflection and answers questions about them: which asset
 * holds them, whether the contents' bundles are all local, and which content has a given type. The
 * local answer is worked out once from the asset bundle map and then kept in the asset, while
 * content look-ups scan the list on each call.
 */
#include "src/app/project/ProjectInfo.h"

#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/navigation/SceneTransition.h"

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

ENGINE_TYPE(PelkApp::Project::ProjectInfo, "PelkApp.Project.ProjectInfo") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_MainScene", &Self::m_MainScene)
        .Field("m_NavigateToContentScene", &Self::m_NavigateToContentScene)
        .Field("m_NavigateToContentTransition", &Self::m_NavigateToContentTransition)
        .Field("m_NavigateToContentLoadingSpinner", &Self::m_NavigateToContentLoadingSpinner)
        .Field("m_NavigateToProjectScene", &Self::m_NavigateToProjectScene)
        .Field("m_NavigateToProjectTransition", &Self::m_NavigateToProjectTransition)
        .Field("m_NavigateToProjectLoadingSpinner", &Self::m_NavigateToProjectLoadingSpinner)
        .Field("m_NavigateToErrorScene", &Self::m_NavigateToErrorScene)
        .Field("m_NavigateToErrorTransition", &Self::m_NavigateToErrorTransition)
        .Field("m_ProjectAssetBundleNames", &Self::m_ProjectAssetBundleNames)
        .Field("m_IsOnlyUsingLocalResources", &Self::m_IsOnlyUsingLocalResources)
        .Method("Reset", &Self::Reset);
}

namespace PelkApp::Project {

using PelkCore::AssetBundles::AssetBundleAdaptorTypeExtensions;
using PelkCore::AssetBundles::AssetBundleMap;

Engine::Asset<ProjectInfo> ProjectInfo::Instance() {
    return Engine::Resources::Load<ProjectInfo>(ResourceName);
}

bool ProjectInfo::IsOnlyUsingLocalResources() {
    // A stored 0 or 1 is a finished answer; -1 falls through to the scan.
    if (m_IsOnlyUsingLocalResources != -1) return m_IsOnlyUsingLocalResources == 1;
    const AssetBundleMap& map = AssetBundleMap::Instance();
    for (const Engine::Asset<Content::ContentInfo>& content : m_ContentInfo) {
        // Empty list entries are skipped, so they neither count as remote nor stop the scan.
        if (!content) continue;
        for (const std::string& name : {content->ResourceAssetBundleName(), content->SceneAssetBundleName()})
            if (AssetBundleAdaptorTypeExtensions::IsRemote(map.GetAdaptorType(name))) {
                m_IsOnlyUsingLocalResources = 0;
                return false;
            }
    }
    // An empty content list also ends here and counts as local.
    m_IsOnlyUsingLocalResources = 1;
    return true;
}

int ProjectInfo::IndexOf(const Engine::Type* type) const {
    if (!type) return -1;
    for (size_t i = 0; i < m_ContentInfo.size(); ++i)
        if (m_ContentInfo[i] && Engine::Type::Of(*m_ContentInfo[i]) == type) return static_cast<int>(i);
    return -1;
}

Engine::Asset<Content::ContentInfo> ProjectInfo::GetContentInfo(const Engine::Type* type) const {
    const int index = IndexOf(type);
    // The negative index is caught before the cast to size_t, which would turn -1 into a huge
    // position.
    return index < 0 ? nullptr : m_ContentInfo[static_cast<size_t>(index)];
}

} // namespace PelkApp::Project
