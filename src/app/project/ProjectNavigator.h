#pragma once

#include "src/app/content/ContentInfo.h"
#include "src/app/project/ProgressReport.h"
#include "src/app/project/ProjectInfo.h"
#include "src/app/project/ProjectNavigatorError.h"
#include "src/app/project/ProjectNavigatorState.h"
#include "src/core/assetbundles/AssetBundleAdaptorType.h"
#include "src/core/assetbundles/AssetBundleReference.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace PelkApp {
class LoadingSpinner;
}

namespace PelkApp::Project {

// Moves the app between its project (the main scene of the project settings) and its contents: into a content
// through an intermediate scene, pushing the content's engine settings and loading its bundles and main scene;
// back through another intermediate scene, releasing all of it; and to the error scene when a content cannot be
// had. One navigation runs at a time; touch is off while a content loads or is left.
class ProjectNavigator : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ProjectNavigator);

public:
    using ContentInfoPtr = Engine::Asset<Content::ContentInfo>;
    using BundleReference = std::shared_ptr<PelkCore::AssetBundles::AssetBundleReference>;
    using ContentEvent = Engine::Event<Content::ContentInfo*>;
    using ContentResultEvent = Engine::Event<Content::ContentInfo*, bool>;
    // Content, error name, adaptor type name, error message.
    using ErrorEvent = Engine::Event<Content::ContentInfo*, const std::string&, const std::string&, const std::string&>;

    static constexpr const char* ObjectName = "ProjectNavigator";
    static constexpr const char* DownloadViaWiFiOnlyKey = "PelkApp.Project.ProjectNavigator.DownloadViaWiFiOnly";

    // Made whenever there is none (also while the application quits), on an object kept across scene loads.
    static ProjectNavigator* Instance();
    // The navigator if one exists; never makes one.
    static ProjectNavigator* Existing();
    // The load-time set-up: default settings captured, the navigator made, state Project.
    static void Init();
    static void CreateDefaultSettings();
    // The content's 3D-physics, 2D-physics and time records, in that order; a missing record is logged and
    // skipped.
    static void ApplyContentSettings(const Content::ContentInfo* contentInfo);
    // The default records, in the same order; missing ones (no load-time set-up) are logged and skipped.
    static void ApplyDefaultSettings();

    static std::string StateName(ProjectNavigatorState state);
    static std::string ErrorName(ProjectNavigatorError error);

    // The stored setting, 1 unless set otherwise.
    bool DownloadViaWiFiOnly() const;
    void SetDownloadViaWiFiOnly(bool wifiOnly);

    const ContentInfoPtr& ContentInfo() const { return m_ContentInfo; }
    void SetContentInfo(ContentInfoPtr contentInfo) { m_ContentInfo = std::move(contentInfo); }
    ProjectNavigatorState State() const { return m_State; }
    void SetState(ProjectNavigatorState state) { m_State = state; }
    // The last error; never reset once set.
    ProjectNavigatorError Error() const { return m_Error; }
    void SetError(ProjectNavigatorError error) { m_Error = error; }
    const std::shared_ptr<ProgressReport>& GetProgressReport() const { return m_ProgressReport; }
    void SetProgressReport(std::shared_ptr<ProgressReport> report) { m_ProgressReport = std::move(report); }
    // The current content's retained bundle handles (one retain each), or null.
    const BundleReference& ResourceAssetBundle() const { return m_ResourceAssetBundle; }
    void SetResourceAssetBundle(BundleReference reference) { m_ResourceAssetBundle = std::move(reference); }
    const BundleReference& SceneAssetBundle() const { return m_SceneAssetBundle; }
    void SetSceneAssetBundle(BundleReference reference) { m_SceneAssetBundle = std::move(reference); }

    // In Project, Content and Error: while the scene navigator is busy; in every other state: always.
    bool IsBusy() const;
    bool IsReady() const { return !IsBusy(); }

    // From Project and Error; from Content only with authorization and to another content.
    bool CanNavigateToContent(const ContentInfoPtr& contentInfo, bool isNavigationFromContentAuthorized = false) const;
    // InvalidOperationException when refused; touch callbacks use the Try form.
    void NavigateToContent(const ContentInfoPtr& contentInfo, bool isNavigationFromContentAuthorized = false);
    bool TryNavigateToContent(const ContentInfoPtr& contentInfo, bool isNavigationFromContentAuthorized = false);
    bool CanNavigateToProject() const;
    void NavigateToProject();
    bool TryNavigateToProject();
    // Unchecked; the navigation into a content calls it when the content cannot be had.
    void NavigateToError(ProjectNavigatorError errorType, const std::string& adaptorType,
                         const std::string& errorMessage);

    void SaveScreenAutoRotationAndOrientation();
    // Only with all four saved flags.
    void ApplyScreenAutoRotationAndOrientation();
    void ClearScreenAutoRotationAndOrientation();
    const std::optional<std::deque<bool>>& ScreenAutoRotationQueue() const { return m_ScreenAutoRotationQueue; }

    // A spinner under the navigator that shows once the current scene has transitioned out and goes when the
    // scene after the intermediate one begins its transition in. From the template when it holds one, else the
    // app's default; null (logged) when neither can be made.
    LoadingSpinner* CreateLoadingSpinner(const Engine::GameObject* loadingSpinnerTemplate,
                                         std::function<int()> updateProgressImpl);

    ContentEvent::Sink DidNavigateToContent() { return m_DidNavigateToContent; }
    ContentEvent::Sink WillNavigateToContent() { return m_WillNavigateToContent; }
    ContentEvent::Sink WillExitFromContent() { return m_WillExitFromContent; }
    ContentEvent::Sink DidExitFromContent() { return m_DidExitFromContent; }
    ContentEvent::Sink DidNavigateToProject() { return m_DidNavigateToProject; }
    ContentEvent::Sink WillNavigateToProject() { return m_WillNavigateToProject; }
    ErrorEvent::Sink DidNavigateToError() { return m_DidNavigateToError; }
    ErrorEvent::Sink WillNavigateToError() { return m_WillNavigateToError; }
    ContentEvent::Sink NavigateToContentWillLoadAssetBundles() { return m_NavigateToContentWillLoadAssetBundles; }
    ContentResultEvent::Sink NavigateToContentDidLoadAssetBundles() { return m_NavigateToContentDidLoadAssetBundles; }
    ContentEvent::Sink NavigateToContentWillLoadMainScene() { return m_NavigateToContentWillLoadMainScene; }
    ContentResultEvent::Sink NavigateToContentDidLoadMainScene() { return m_NavigateToContentDidLoadMainScene; }

    PelkUtils::CoroutineHelper& GetCoroutineHelper();

    Engine::Routine DeactivateContent(ContentInfoPtr contentInfo);
    Engine::Routine UnloadContentScenes(ContentInfoPtr contentInfo);
    Engine::Routine ExitFromContentImpl(ContentInfoPtr contentInfo);
    Engine::Routine NavigateToContentImpl(ContentInfoPtr nextContent);
    Engine::Routine NavigateToProjectImpl();
    Engine::Routine NavigateToErrorImpl(ProjectNavigatorError errorType, std::string adaptorType,
                                        std::string errorMessage);

    static void ResetStatics();

protected:
    void OnApplicationQuit() override;

private:
    // Null (logged) when the project settings are missing.
    static Engine::Asset<ProjectInfo> LoadProjectInfo();
    // Two fresh copies of one transition template, for the way out and the way in. False when the scene navigator
    // refused the scene (it logs that and destroys the copies).
    static bool NavigateToScene(const PelkCore::Scenes::SceneReference& scene,
                                const ProjectInfo::TransitionTemplate& transition);
    static void SetTouchEnabled(bool enabled);
    int ProgressPercentage() const;
    // The shared handle of the bundle, retained; null (with the reason) when none could be had.
    static BundleReference RetainAssetBundle(const std::string& assetBundleName, std::string& error);
    // A resource or scene bundle failed: the error kind from its text and the network, then the error scene.
    void FailAssetBundle(Content::ContentInfo* contentInfo, const std::string& assetBundleName,
                         const std::string& error);
    void ReleaseAssetBundles();
    // The bundle as step `step` of the progress of a navigation to content.
    void ReportBundleProgress(int step, const BundleReference& bundle);
    // The steps of a navigation to content: touch off, the listeners told, the spinner up and the intermediate scene
    // on its way; the content made current, its settings pushed; a bundle retained as step `step` of the progress;
    // no network for a bundle on demand; the content told its bundles are in; the main scene loaded, failed or
    // shown; the navigation done.
    void EnterContentLoadingScene(const ProjectInfo& project, const ContentInfoPtr& nextContent);
    void MakeContentCurrent(const ContentInfoPtr& nextContent);
    BundleReference RetainContentBundle(int step, const std::string& bundleName, std::string& error);
    void FailUnreachable(ProjectNavigatorError error);
    void ActivateLoadedContent(Content::ContentInfo* content);
    void StartLoadingMainScene(const PelkCore::Scenes::SceneReference& mainScene);
    void FailMainScene(Content::ContentInfo* content, const PelkCore::Scenes::SceneReference& mainScene);
    void ShowMainScene(const ProjectInfo& project, Content::ContentInfo* content,
                       const PelkCore::Scenes::SceneReference& mainScene);
    void FinishNavigationToContent(Content::ContentInfo* content);

    // The spinner of the navigation under way: its scene-navigator handlers are removed and it is destroyed when
    // the navigator refuses the intermediate scene, which would otherwise leave it to show over the next scene.
    struct LoadingSpinnerWatch;
    void DestroyLoadingSpinner();

    std::shared_ptr<LoadingSpinnerWatch> m_LoadingSpinnerWatch;
    ContentInfoPtr m_ContentInfo;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    ProjectNavigatorState m_State = ProjectNavigatorState::Unknown;

    ContentEvent m_DidNavigateToContent;
    ContentEvent m_WillNavigateToContent;
    ContentEvent m_WillExitFromContent;
    ContentEvent m_DidExitFromContent;
    ContentEvent m_DidNavigateToProject;
    ContentEvent m_WillNavigateToProject;
    ErrorEvent m_DidNavigateToError;
    ErrorEvent m_WillNavigateToError;
    ContentEvent m_NavigateToContentWillLoadAssetBundles;
    ContentResultEvent m_NavigateToContentDidLoadAssetBundles;
    ContentEvent m_NavigateToContentWillLoadMainScene;
    ContentResultEvent m_NavigateToContentDidLoadMainScene;

    ProjectNavigatorError m_Error = ProjectNavigatorError::None;
    std::shared_ptr<ProgressReport> m_ProgressReport;
    BundleReference m_ResourceAssetBundle;
    BundleReference m_SceneAssetBundle;
    std::optional<std::deque<bool>> m_ScreenAutoRotationQueue;
    Engine::ScreenOrientation m_ScreenOrientation = Engine::ScreenOrientation::Unknown;
};

} // namespace PelkApp::Project
