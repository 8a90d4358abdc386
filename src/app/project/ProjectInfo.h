#pragma once

#include "src/app/content/ContentInfo.h"
#include "src/core/scenes/SceneReference.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/Type.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PelkNavigation {
class SceneTransition;
}

namespace PelkApp::Project {

// The project settings: the main scene, the scenes, transitions and spinners of the ways into and out of a
// content and to the error scene, the contents and the names of every asset bundle of the project.
class ProjectInfo : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(ProjectInfo);

public:
    static constexpr const char* ResourceName = "ProjectInfo";

    using ContentInfoList = std::vector<Engine::Asset<Content::ContentInfo>>;
    using TransitionTemplate = Engine::Asset<PelkNavigation::SceneTransition>;
    using SpinnerTemplate = Engine::Asset<Engine::GameObject>;

    // Loads the built-in resource on every call; null when it is missing or of another type.
    static Engine::Asset<ProjectInfo> Instance();

    const ContentInfoList& ContentInfo() const { return m_ContentInfo; }
    void SetContentInfo(ContentInfoList contents) { m_ContentInfo = std::move(contents); }
    const PelkCore::Scenes::SceneReference& MainScene() const { return m_MainScene; }
    const PelkCore::Scenes::SceneReference& NavigateToContentScene() const { return m_NavigateToContentScene; }
    const TransitionTemplate& NavigateToContentTransition() const { return m_NavigateToContentTransition; }
    const SpinnerTemplate& NavigateToContentLoadingSpinner() const { return m_NavigateToContentLoadingSpinner; }
    const PelkCore::Scenes::SceneReference& NavigateToProjectScene() const { return m_NavigateToProjectScene; }
    const TransitionTemplate& NavigateToProjectTransition() const { return m_NavigateToProjectTransition; }
    const SpinnerTemplate& NavigateToProjectLoadingSpinner() const { return m_NavigateToProjectLoadingSpinner; }
    const PelkCore::Scenes::SceneReference& NavigateToErrorScene() const { return m_NavigateToErrorScene; }
    const TransitionTemplate& NavigateToErrorTransition() const { return m_NavigateToErrorTransition; }
    const std::vector<std::string>& AllProjectAssetBundleNames() const { return m_ProjectAssetBundleNames; }

    bool IsCompositeProject() const { return m_ContentInfo.size() > 1; }
    bool IsStandaloneProject() const { return m_ContentInfo.size() < 2; }
    // False as soon as a content's resource or scene bundle is fetched over the network (on demand or hosted);
    // the answer is cached in the asset.
    bool IsOnlyUsingLocalResources();
    int32_t IsOnlyUsingLocalResourcesCache() const { return m_IsOnlyUsingLocalResources; }

    // The first content whose exact type is the given one; -1 when there is none (or the type is null).
    int IndexOf(const Engine::Type* type) const;
    Engine::Asset<Content::ContentInfo> GetContentInfo(const Engine::Type* type) const;
    template <class T> Engine::Asset<T> GetContentInfo() const {
        return std::dynamic_pointer_cast<T>(GetContentInfo(Engine::Type::Of<T>()));
    }

    void Reset() { m_ContentInfo.clear(); }

private:
    ContentInfoList m_ContentInfo;
    PelkCore::Scenes::SceneReference m_MainScene;
    PelkCore::Scenes::SceneReference m_NavigateToContentScene;
    TransitionTemplate m_NavigateToContentTransition;
    SpinnerTemplate m_NavigateToContentLoadingSpinner;
    PelkCore::Scenes::SceneReference m_NavigateToProjectScene;
    TransitionTemplate m_NavigateToProjectTransition;
    SpinnerTemplate m_NavigateToProjectLoadingSpinner;
    PelkCore::Scenes::SceneReference m_NavigateToErrorScene;
    TransitionTemplate m_NavigateToErrorTransition;
    std::vector<std::string> m_ProjectAssetBundleNames;
    // -1 not yet known, 0 false, 1 true.
    int32_t m_IsOnlyUsingLocalResources = -1;
};

} // namespace PelkApp::Project
