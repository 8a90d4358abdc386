/*
 * Moves the app between the project, a content and an error scene, one navigation at a time. A
 * public call checks the state, sets a busy state and starts a routine. The content and project
 * routines cover the screen with an intermediate scene, leave the old content, load what the
 * target needs, show its main scene and then set the resting state. A failed load hands over to
 * the error routine and ends the one that failed. The routines share the current content, two
 * retained bundles, the progress report and the saved screen rotation, so the order of their steps
 * matters.
 */
#include "src/app/project/ProjectNavigator.h"

#include "src/app/DebugContext.h"
#include "src/app/LoadingSpinner.h"
#include "src/app/content/DynamicsManager.h"
#include "src/app/content/Physics2DSettings.h"
#include "src/app/content/TimeManager.h"
#include "src/app/project/InternetReachabilityYieldInstruction.h"
#include "src/app/project/LoadAssetBundleProgressReportItem.h"
#include "src/app/project/LoadSceneProgressReportItem.h"
#include "src/app/project/ResourceQueryYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleAdaptorError.h"
#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/AssetBundleOptions.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"
#include "src/core/scenes/SceneMap.h"
#include "src/core/submodules/SubmoduleMap.h"
#include "src/layout/LayoutComponent.h"
#include "src/mesh/legacy/MeshLoader.h"
#include "src/navigation/SceneNavigator.h"
#include "src/navigation/SceneTransition.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/data/EnumName.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/StoredSettings.h"
#include "engine/input/Screen.h"
#include "engine/net/Reachability.h"
#include "engine/routine/NextFrame.h"

#include <exception>
#include <vector>

// Modules that do not link the app shell (the playset) reach the navigator by these names.
ENGINE_TYPE(PelkApp::Project::ProjectNavigator, "PelkApp.Project.ProjectNavigator") {
    type.Base<Engine::Behaviour>()
        .StaticProperty("Instance", &Self::Instance)
        .Method("CanNavigateToProject", &Self::CanNavigateToProject)
        .Method("NavigateToProject", &Self::NavigateToProject);
}

namespace PelkApp::Project {

using PelkCore::AssetBundles::AssetBundleAdaptorError;
using PelkCore::AssetBundles::AssetBundleAdaptorType;
using PelkCore::AssetBundles::AssetBundleAdaptorTypeExtensions;
using PelkCore::AssetBundles::AssetBundleMap;
using PelkCore::AssetBundles::AssetBundleReference;
using PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor;
using PelkCore::Scenes::SceneReference;
using PelkNavigation::SceneNavigator;

namespace {

// Owns the yield instructions of one navigation and disposes them, in the order they were taken, on every way out
// of it: finished, failed, or the routine stopped while it waits.
class YieldInstructionOwner {
public:
    YieldInstructionOwner() = default;
    YieldInstructionOwner(const YieldInstructionOwner&) = delete;
    YieldInstructionOwner& operator=(const YieldInstructionOwner&) = delete;
    ~YieldInstructionOwner() {
        for (const auto& dispose : m_Disposals)
            dispose();
    }

    // The stored closure shares ownership, so the instruction lives until the owner has disposed
    // it, even if the caller drops its own pointer.
    template <class T> std::shared_ptr<T> Own(std::shared_ptr<T> instruction) {
        m_Disposals.emplace_back([instruction] { instruction->Dispose(); });
        return instruction;
    }

private:
    std::vector<std::function<void()>> m_Disposals;
};

Engine::Ref<ProjectNavigator> s_Instance;

std::string ContentText(const Content::ContentInfo* content) {
    return content ? content->ToString() : std::string("null");
}

// Without a scene navigator this is false, so the loops that wait on it end at once.
bool SceneNavigatorIsBusy() {
    SceneNavigator* navigator = SceneNavigator::Instance();
    return navigator && navigator->IsBusy();
}

// Also true once the load ended without a root registering, which would otherwise be waited for for ever.
bool SceneLoadEnded(const SceneReference& scene) {
    SceneNavigator* navigator = SceneNavigator::Instance();
    // A missing navigator counts as ended too. The wait loop then stops, and MainSceneLoaded,
    // which is false in that case, turns the result into an error.
    return !navigator || navigator->SceneIsLoaded(scene) ||
           (!navigator->SceneIsLoading(scene) && !navigator->SceneIsQueuedForLoading(scene));
}

// Stricter than SceneLoadEnded: true just for a scene that really is loaded, so the two together
// tell success from a load that stopped.
bool MainSceneLoaded(const SceneReference& scene) {
    SceneNavigator* navigator = SceneNavigator::Instance();
    return navigator && navigator->SceneIsLoaded(scene);
}

// Without a root that registers, the scene navigator could never show the scene.
std::string MainSceneError(const SceneReference& scene) {
    const std::string message = Engine::Format("ProjectNavigator-> The main scene {0} did not load.", scene.Guid());
    Engine::Log::Error(message, DebugContext::PelkApp());
    return message;
}

// Unknown, without the map's warning, for a content that names no bundle.
AssetBundleAdaptorType AdaptorTypeOf(const std::string& bundleName) {
    return bundleName.empty() ? AssetBundleAdaptorType::Unknown : AssetBundleMap::Instance().GetAdaptorType(bundleName);
}

} // namespace

ENGINE_STATIC_RESET(ProjectNavigator::ResetStatics);
ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 50, PelkApp::Project::ProjectNavigator::Init);

// Forgets the instance without destroying its object; the next call to Instance then makes a new
// one.
void ProjectNavigator::ResetStatics() {
    s_Instance = nullptr;
}

// Creates the navigator on first use. Its object is kept across scene loads, because its routines
// go on running while scenes are swapped under them.
ProjectNavigator* ProjectNavigator::Instance() {
    if (ProjectNavigator* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    ProjectNavigator* instance = object->AddComponent<ProjectNavigator>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

// Unlike Instance, this creates nothing and may return null.
ProjectNavigator* ProjectNavigator::Existing() {
    return s_Instance.Get();
}

// Load-time set-up. The default settings records have to exist before a content is left, since
// ApplyDefaultSettings pushes them then; the navigator itself starts in the project with no
// content.
void ProjectNavigator::Init() {
    CreateDefaultSettings();
    ProjectNavigator* navigator = Instance();
    navigator->m_ContentInfo = nullptr;
    navigator->m_ProgressReport = std::make_shared<ProgressReport>();
    navigator->m_State = ProjectNavigatorState::Project;
}

void ProjectNavigator::CreateDefaultSettings() {
    Content::DynamicsManager::CreateDefaultDynamicsManager();
    Content::Physics2DSettings::CreateDefaultPhysics2DSettings();
    Content::TimeManager::CreateDefaultTimeManager();
}

// Pushes the content's three settings records. Each is checked on its own, so a missing one is
// logged and the others still take effect.
void ProjectNavigator::ApplyContentSettings(const Content::ContentInfo* contentInfo) {
    if (!contentInfo) {
        Engine::Log::Error("ProjectNavigator-> ApplyContentSettings was given no content.", DebugContext::PelkApp());
        return;
    }
    const auto missing = [&](const char* record) {
        Engine::Log::Error(Engine::Format("ProjectNavigator-> Content {0} has no {1} record; the engine keeps its "
                                          "current settings for it.",
                                          ContentText(contentInfo), record),
                           DebugContext::PelkApp());
    };
    if (const auto& record = contentInfo->GetDynamicsManager())
        record->Push();
    else
        missing("DynamicsManager");
    if (const auto& record = contentInfo->GetPhysics2DSettings())
        record->Push();
    else
        missing("Physics2DSettings");
    if (const auto& record = contentInfo->GetTimeManager())
        record->Push();
    else
        missing("TimeManager");
}

// The counterpart of ApplyContentSettings, run when a content is left, so that its physics and
// time settings do not stay in force in the project.
void ProjectNavigator::ApplyDefaultSettings() {
    const auto missing = [](const char* record) {
        Engine::Log::Error(Engine::Format("ProjectNavigator-> No default {0} record (the load-time set-up did not "
                                          "run); the engine keeps its current settings for it.",
                                          record),
                           DebugContext::PelkApp());
    };
    if (const auto& record = Content::DynamicsManager::DefaultDynamicsManager())
        record->Push();
    else
        missing("DynamicsManager");
    if (const auto& record = Content::Physics2DSettings::DefaultPhysics2DSettings())
        record->Push();
    else
        missing("Physics2DSettings");
    if (const auto& record = Content::TimeManager::DefaultTimeManager())
        record->Push();
    else
        missing("TimeManager");
}

std::string ProjectNavigator::StateName(ProjectNavigatorState state) {
    return Engine::EnumName(state, "Unknown");
}

std::string ProjectNavigator::ErrorName(ProjectNavigatorError error) {
    return Engine::EnumName(error, "None");
}

// A setting that was never stored reads as 1, so downloads are limited to Wi-Fi until the user
// chooses otherwise.
bool ProjectNavigator::DownloadViaWiFiOnly() const {
    return Engine::StoredSettings::GetInt(DownloadViaWiFiOnlyKey, 1) == 1;
}

void ProjectNavigator::SetDownloadViaWiFiOnly(bool wifiOnly) {
    Engine::StoredSettings::SetInt(DownloadViaWiFiOnlyKey, wifiOnly ? 1 : 0);
}

// The three resting states are busy just while the scene navigator is; the states of a running
// navigation are busy throughout, even between two scene changes.
bool ProjectNavigator::IsBusy() const {
    switch (m_State) {
        case ProjectNavigatorState::Project:
        case ProjectNavigatorState::Content:
        case ProjectNavigatorState::Error:
            return SceneNavigatorIsBusy();
        default:
            return true;
    }
}

// The gate for entering a content. The project and error states accept any content, so a failed
// one can be tried again; going straight from one content to another has extra conditions.
bool ProjectNavigator::CanNavigateToContent(const ContentInfoPtr& contentInfo,
                                            bool isNavigationFromContentAuthorized) const {
    // There is nothing to navigate to without a content.
    if (IsBusy() || !contentInfo) return false;
    switch (m_State) {
        case ProjectNavigatorState::Project:
        case ProjectNavigatorState::Error:
            return true;
        case ProjectNavigatorState::Content:
            // The caller must ask for this explicitly, and the target must be a different asset
            // from the current content, so a content cannot be reloaded from within itself.
            return isNavigationFromContentAuthorized && m_ContentInfo && m_ContentInfo != contentInfo;
        default:
            return false;
    }
}

// Throws when the gate refuses; TryNavigateToContent is the variant that returns false instead.
// With no project settings it logs and returns with the state unchanged.
void ProjectNavigator::NavigateToContent(const ContentInfoPtr& contentInfo, bool isNavigationFromContentAuthorized) {
    if (!CanNavigateToContent(contentInfo, isNavigationFromContentAuthorized))
        throw Engine::InvalidOperationException(
            Engine::Format("Cannot navigate to content. Is Ready? {0} | Current State: {1} | Content Info: {2}",
                           IsReady(), StateName(m_State), ContentText(contentInfo.get())));
    if (!LoadProjectInfo()) return;
    if (!m_ProgressReport) m_ProgressReport = std::make_shared<ProgressReport>();
    // Clears the figures of an earlier navigation, so the new spinner starts from 0 percent.
    m_ProgressReport->Reset();
    // The busy state is set before the routine starts, so a second request is refused from here
    // on.
    m_State = ProjectNavigatorState::NavigateToContent;
    GetCoroutineHelper().StartCoroutine("NavigateToContent", NavigateToContentImpl(contentInfo));
}

// The state is read back after the call because NavigateToContent can return without starting when
// the project settings do not load.
bool ProjectNavigator::TryNavigateToContent(const ContentInfoPtr& contentInfo, bool isNavigationFromContentAuthorized) {
    if (!CanNavigateToContent(contentInfo, isNavigationFromContentAuthorized)) return false;
    NavigateToContent(contentInfo, isNavigationFromContentAuthorized);
    return m_State == ProjectNavigatorState::NavigateToContent;
}

// Allowed from a content or from the error scene; in the project state there is nowhere to go back
// to.
bool ProjectNavigator::CanNavigateToProject() const {
    return !IsBusy() && (m_State == ProjectNavigatorState::Content || m_State == ProjectNavigatorState::Error);
}

// Follows the same steps as NavigateToContent: throw if refused, check the settings, reset the
// progress, mark the state busy, start the routine.
void ProjectNavigator::NavigateToProject() {
    if (!CanNavigateToProject())
        throw Engine::InvalidOperationException(
            Engine::Format("Cannot navigate to project. Is Ready? {0} | Current State: {1} | Content Info: {2}",
                           IsReady(), StateName(m_State), ContentText(m_ContentInfo.get())));
    if (!LoadProjectInfo()) return;
    if (!m_ProgressReport) m_ProgressReport = std::make_shared<ProgressReport>();
    m_ProgressReport->Reset();
    m_State = ProjectNavigatorState::NavigateToProject;
    GetCoroutineHelper().StartCoroutine("NavigateToProject", NavigateToProjectImpl());
}

// Reports by the state afterwards, for the same reason as TryNavigateToContent.
bool ProjectNavigator::TryNavigateToProject() {
    if (!CanNavigateToProject()) return false;
    NavigateToProject();
    return m_State == ProjectNavigatorState::NavigateToProject;
}

// Has no gate of its own, because it is called from inside a running navigation. That routine
// returns right after the call, and IsBusy stays true as one navigating state replaces the other.
void ProjectNavigator::NavigateToError(ProjectNavigatorError errorType, const std::string& adaptorType,
                                       const std::string& errorMessage) {
    m_State = ProjectNavigatorState::NavigateToError;
    GetCoroutineHelper().StartCoroutine("NavigateToError", NavigateToErrorImpl(errorType, adaptorType, errorMessage));
}

// Remembers the four rotation flags and the orientation before a content can change them. The
// order portrait, upside down, landscape left, landscape right must match the order in which
// ApplyScreenAutoRotationAndOrientation takes them out.
void ProjectNavigator::SaveScreenAutoRotationAndOrientation() {
    namespace Screen = Engine::Screen;
    m_ScreenAutoRotationQueue =
        std::deque<bool>{Screen::AutorotateToPortrait(), Screen::AutorotateToPortraitUpsideDown(),
                         Screen::AutorotateToLandscapeLeft(), Screen::AutorotateToLandscapeRight()};
    m_ScreenOrientation = Screen::Orientation();
}

void ProjectNavigator::ApplyScreenAutoRotationAndOrientation() {
    namespace Screen = Engine::Screen;
    // Does nothing unless a full set of four flags is waiting, which covers both no save and a
    // save that was already used.
    if (!m_ScreenAutoRotationQueue || m_ScreenAutoRotationQueue->size() != 4) return;
    std::deque<bool>& queue = *m_ScreenAutoRotationQueue;
    // Taking a flag also removes it. After the four calls below the queue is empty, so a second
    // apply has no effect until the next save.
    const auto take = [&queue] {
        const bool value = queue.front();
        queue.pop_front();
        return value;
    };
    Screen::SetAutorotateToPortrait(take());
    Screen::SetAutorotateToPortraitUpsideDown(take());
    Screen::SetAutorotateToLandscapeLeft(take());
    Screen::SetAutorotateToLandscapeRight(take());
    // Set after the flags, so the saved orientation is applied with the saved rotation rules
    // already in place.
    Screen::SetOrientation(m_ScreenOrientation);
}

// Drops the saved set without applying it, so a later error does not bring back the rotation from
// before a content that has been left.
void ProjectNavigator::ClearScreenAutoRotationAndOrientation() {
    m_ScreenAutoRotationQueue.reset();
}

// Shared by the three event handlers of one spinner. It holds their connections because each
// handler needs its own to unhook itself, and that is not known until Add has returned.
struct ProjectNavigator::LoadingSpinnerWatch {
    Engine::Ref<LoadingSpinner> spinner;
    bool allowShutdown = false;
    Engine::EventConnection didOut, didIn, willIn;
};

// Takes the spinner away early, for a navigation whose intermediate scene was refused: the
// transitions that would show and later remove it are not coming.
void ProjectNavigator::DestroyLoadingSpinner() {
    // The watch is moved out of the member first, so a second call finds nothing and returns.
    const std::shared_ptr<LoadingSpinnerWatch> watch = std::move(m_LoadingSpinnerWatch);
    m_LoadingSpinnerWatch = nullptr;
    if (!watch) return;
    if (SceneNavigator* sceneNavigator = SceneNavigator::Instance()) {
        sceneNavigator->OnSceneDidTransitionOut().Remove(watch->didOut);
        sceneNavigator->OnSceneDidTransitionIn().Remove(watch->didIn);
        sceneNavigator->OnSceneWillTransitionIn().Remove(watch->willIn);
    }
    if (LoadingSpinner* spinner = watch->spinner.Get()) Engine::Object::Destroy(spinner->GetGameObject());
}

// Makes a spinner from the template, or a default one if the template is null or holds no
// LoadingSpinner, and ties its life to the scene transitions. A null progress function switches
// the progress text off. Returns null, after logging, when neither way gives a spinner.
LoadingSpinner* ProjectNavigator::CreateLoadingSpinner(const Engine::GameObject* loadingSpinnerTemplate,
                                                       std::function<int()> updateProgressImpl) {
    LoadingSpinner* spinner = nullptr;
    if (loadingSpinnerTemplate) {
        Engine::GameObject* copy = Engine::Object::Instantiate(loadingSpinnerTemplate);
        // The copy stays hidden until the current scene is covered; the search below passes true
        // so that it still finds components on the inactive object.
        copy->SetActive(false);
        spinner = copy->GetComponentInChildren<LoadingSpinner>(true);
        // A copy without the component is of no use and would otherwise stay behind in the scene.
        if (!spinner) Engine::Object::Destroy(copy);
    }
    if (!spinner) spinner = LoadingSpinner::Create();
    if (!spinner) {
        Engine::Log::Error("ProjectNavigator-> No loading spinner could be made; the navigation goes on without one.",
                           DebugContext::PelkApp());
        return nullptr;
    }

    // As a child of the navigator, whose object survives scene loads, the spinner outlives the
    // scene it was created in.
    spinner->GetTransform()->SetParent(GetTransform());
    for (PelkLayout::LayoutComponent* layout : spinner->GetComponentsInChildren<PelkLayout::LayoutComponent>(true))
        layout->ApplyOnUpdate = true;
    if (updateProgressImpl) {
        spinner->SetIsProgressTextEnabled(true);
        spinner->UpdateProgressImpl = std::move(updateProgressImpl);
    } else {
        spinner->SetIsProgressTextEnabled(false);
    }

    SceneNavigator* sceneNavigator = SceneNavigator::Instance();
    if (!sceneNavigator) return spinner;
    // Shown once the current scene is covered; gone when the scene after the intermediate one comes in.
    auto watch = std::make_shared<LoadingSpinnerWatch>();
    watch->spinner = spinner;
    m_LoadingSpinnerWatch = watch;
    const Engine::Ref<SceneNavigator> events = sceneNavigator;
    // Step one: the first scene to finish going out is the one being left, so the screen is
    // covered and the spinner can appear. The handler then unhooks itself.
    watch->didOut = sceneNavigator->OnSceneDidTransitionOut().Add(
        [watch, events](PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
            if (LoadingSpinner* shown = watch->spinner.Get()) shown->GetGameObject()->SetActive(true);
            if (events) events->OnSceneDidTransitionOut().Remove(watch->didOut);
        });
    // Step two: the first scene to finish coming in is the intermediate one. From now on the next
    // arrival may remove the spinner.
    watch->didIn = sceneNavigator->OnSceneDidTransitionIn().Add(
        [watch, events](PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
            watch->allowShutdown = true;
            if (events) events->OnSceneDidTransitionIn().Remove(watch->didIn);
        });
    // Step three: this also fires for the intermediate scene, but before its DidTransitionIn has
    // set allowShutdown, so that call is ignored. The next one belongs to the main scene or the
    // error scene and destroys the spinner.
    watch->willIn = sceneNavigator->OnSceneWillTransitionIn().Add(
        [watch, events](PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
            LoadingSpinner* shown = watch->spinner.Get();
            if (!shown || !watch->allowShutdown) return;
            Engine::Object::Destroy(shown->GetGameObject());
            if (events) events->OnSceneWillTransitionIn().Remove(watch->willIn);
        });
    return spinner;
}

// Created on first use, so it exists just for a navigator that has started a routine.
PelkUtils::CoroutineHelper& ProjectNavigator::GetCoroutineHelper() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

// The routines are stopped first, so that none goes on using a bundle after its reference is
// released.
void ProjectNavigator::OnApplicationQuit() {
    if (m_CoroutineHelper) m_CoroutineHelper->StopAllCoroutines();
    ReleaseAssetBundles();
}

// Each reference is moved out of its member before Release, so every retain is matched by one
// release even if this runs again. Members that are already null are skipped.
void ProjectNavigator::ReleaseAssetBundles() {
    if (BundleReference resource = std::move(m_ResourceAssetBundle)) resource->Release();
    m_ResourceAssetBundle = nullptr;
    if (BundleReference scenes = std::move(m_SceneAssetBundle)) scenes->Release();
    m_SceneAssetBundle = nullptr;
}

// Returns a reference that the caller must release, or null with the reason in error. On success
// error is left as it was, so the caller passes in an empty string.
ProjectNavigator::BundleReference ProjectNavigator::RetainAssetBundle(const std::string& assetBundleName,
                                                                      std::string& error) {
    Engine::Log::Info(
        Engine::Format("ProjectNavigator-> Finding or creating reference to asset bundle: {0}", assetBundleName),
        DebugContext::PelkApp());
    try {
        BundleReference reference = AssetBundleReference::FindOrCreateReference(assetBundleName);
        if (reference) {
            reference->Retain();
            return reference;
        }
        error = Engine::Format("Could not create a reference to asset bundle: {0}", assetBundleName);
    } catch (const std::exception& exception) {
        // A content without a bundle name cannot be loaded; it fails like any bundle instead of ending the routine.
        error = Engine::Format("Could not create a reference to asset bundle \"{0}\": {1}", assetBundleName,
                               exception.what());
    }
    return nullptr;
}

// Turns a bundle's error text into an error code, tells the listeners that loading failed and
// opens the error scene. Text that matches neither known message becomes OdrErrorUnknown.
void ProjectNavigator::FailAssetBundle(Content::ContentInfo* contentInfo, const std::string& assetBundleName,
                                       const std::string& error) {
    Engine::Log::Error(error, DebugContext::PelkApp());
    if (error == LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError)
        m_Error = ProjectNavigatorError::LowDiskSpace;
    else if (error == AssetBundleAdaptorError::NoInternet)
        m_Error = ProjectNavigatorError::OdrErrorNoInternet;
    else
        m_Error = ProjectNavigatorError::OdrErrorUnknown;

    // The adaptor type of the bundle that failed, so a failing scene bundle names its own way of loading. A full
    // disk stays the reason whatever the network, since a network would not help.
    const AssetBundleAdaptorType adaptorType = AdaptorTypeOf(assetBundleName);
    // For a hosted bundle the network state can explain more than the text. For example, an
    // unknown error on carrier data with the Wi-Fi setting on becomes OdrErrorNoWiFi; with the
    // setting off it stays OdrErrorUnknown.
    if (adaptorType == AssetBundleAdaptorType::HostedAssetBundle && m_Error != ProjectNavigatorError::LowDiskSpace) {
        const Engine::NetworkReachability network = Engine::Reachability::Current();
        if (network == Engine::NetworkReachability::NotReachable)
            m_Error = ProjectNavigatorError::OdrErrorNoInternet;
        else if (network == Engine::NetworkReachability::ReachableViaCarrierDataNetwork && DownloadViaWiFiOnly())
            m_Error = ProjectNavigatorError::OdrErrorNoWiFi;
    }
    // Raised before the error navigation begins, so listeners see the end of the loading step
    // before WillNavigateToError.
    m_NavigateToContentDidLoadAssetBundles.Raise(contentInfo, false);
    NavigateToError(m_Error, AssetBundleAdaptorTypeExtensions::Name(adaptorType), error);
}

// Logs the failure itself, so callers just test for null and return.
Engine::Asset<ProjectInfo> ProjectNavigator::LoadProjectInfo() {
    Engine::Asset<ProjectInfo> project = ProjectInfo::Instance();
    if (!project)
        Engine::Log::Error(Engine::Format("ProjectNavigator-> No project settings: the built-in resource \"{0}\" is "
                                          "missing or not a ProjectInfo. The navigation does not start.",
                                          ProjectInfo::ResourceName),
                           DebugContext::PelkApp());
    return project;
}

// Returns whether the scene navigator accepted the scene, which tells the caller if transition
// events for it can be expected.
bool ProjectNavigator::NavigateToScene(const SceneReference& scene, const ProjectInfo::TransitionTemplate& transition) {
    SceneNavigator* sceneNavigator = SceneNavigator::Instance();
    if (!sceneNavigator) return false;
    // Asked before the request, since the request itself can change the answer.
    const bool accepted = sceneNavigator->CanNavigateToScene(scene);
    // The outgoing and the incoming side each get their own copy, so the template asset is not run
    // directly and the two do not share state.
    PelkNavigation::SceneTransition* out =
        transition ? Engine::Object::Instantiate<PelkNavigation::SceneTransition>(transition.get()) : nullptr;
    PelkNavigation::SceneTransition* in =
        transition ? Engine::Object::Instantiate<PelkNavigation::SceneTransition>(transition.get()) : nullptr;
    sceneNavigator->NavigateToScene(scene, out, in, nullptr, true, true);
    return accepted;
}

// Uses the existing dispatcher if there is one; switching touch on or off does not create it.
void ProjectNavigator::SetTouchEnabled(bool enabled) {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->SetEnabled(enabled);
}

// The cast drops the fraction: with the second of three loads a quarter done, 1/3 + 0.25/3 is
// about 0.4167, which shows as 41.
int ProjectNavigator::ProgressPercentage() const {
    return m_ProgressReport ? static_cast<int>(m_ProgressReport->TotalProgress() * 100.0f) : 0;
}

// Points the report at the bundle now loading. The index equals the number of loads already
// finished, so step 1 starts at a third of the total.
void ProjectNavigator::ReportBundleProgress(int step, const BundleReference& bundle) {
    if (!m_ProgressReport) return;
    m_ProgressReport->SetIndex(step);
    if (step == 0) m_ProgressReport->SetCount(3); // two bundles and the main scene
    m_ProgressReport->SetItem(std::make_shared<LoadAssetBundleProgressReportItem>(bundle));
}

// Enters a content: cover the screen, leave the old content, activate the new one, load its
// bundles and main scene, then show it. The content is taken by value, so the routine keeps its
// own handle across the waits.
Engine::Routine ProjectNavigator::NavigateToContentImpl(ContentInfoPtr nextContent) {
    if (!SceneNavigator::Instance()) co_return;
    Engine::Asset<ProjectInfo> project = LoadProjectInfo();
    if (!project) co_return;
    SetTouchEnabled(false);
    m_WillNavigateToContent.Raise(nextContent.get());

    // The spinner may ask for progress after the navigator is gone, so it goes through a reference
    // that is tested instead of a bare this.
    const Engine::Ref<ProjectNavigator> self = this;
    CreateLoadingSpinner(project->NavigateToContentLoadingSpinner().get(),
                         [self] { return self ? self->ProgressPercentage() : 0; });
    // If the intermediate scene is refused, the spinner is removed but the navigation itself goes
    // on.
    if (!NavigateToScene(project->NavigateToContentScene(), project->NavigateToContentTransition()))
        DestroyLoadingSpinner();
    while (SceneNavigatorIsBusy())
        co_await Engine::NextFrame();

    // Set when coming from another content, and also when retrying after a failure, because the
    // failed content stays current. Exiting it releases the bundles that the failed attempt had
    // retained.
    if (m_ContentInfo) {
        co_await ExitFromContentImpl(m_ContentInfo);
    } else {
        // Coming from the project there is no content to exit, so just the unused assets are freed
        // before the new ones load.
        std::shared_ptr<Engine::AsyncOperation> release = Engine::Resources::UnloadUnusedAssets();
        co_await release;
    }

    // Must come after the exit above, which sets the member to null. From here on a failure is
    // reported against the new content.
    m_ContentInfo = nextContent;
    // Saved before the content gets its first call, so the error routine can put back the rotation
    // from before it.
    SaveScreenAutoRotationAndOrientation();
    nextContent->OnProjectNavigatorWillActivateContent();
    ApplyContentSettings(nextContent.get());

    const std::string resourceBundle = nextContent->ResourceAssetBundleName();
    const std::string sceneBundle = nextContent->SceneAssetBundleName();
    // One on-demand bundle of the two is enough to need the query. A content that names no bundles
    // gets the type Unknown twice and skips it.
    if (AdaptorTypeOf(resourceBundle) == AssetBundleAdaptorType::OnDemandResources ||
        AdaptorTypeOf(sceneBundle) == AssetBundleAdaptorType::OnDemandResources) {
        // Scoped to this block, so the query and the reachability check are disposed before bundle
        // loading starts.
        YieldInstructionOwner instructions;
        auto query = instructions.Own(std::make_shared<ResourceQueryYieldInstruction>(
            this, std::vector<std::string>{resourceBundle, sceneBundle}));
        Engine::Log::Info("ProjectNavigator-> Querying For Content Resource Availability.", DebugContext::PelkApp());
        co_await query;
        // Resources that are already on the device need no network, so reachability is checked
        // just when the query says they are missing.
        if (!query->IsResourceAvailable()) {
            auto reachability = instructions.Own(std::make_shared<InternetReachabilityYieldInstruction>(this));
            co_await reachability;
            if (!reachability->IsInternetReachable()) {
                m_Error = reachability->Error();
                // No bundle has been tried yet, so no adaptor type is given and neither of the
                // bundle loading events is raised.
                NavigateToError(m_Error, "", "Internet is not reachable.");
                co_return;
            }
        }
    }

    // Answered by one DidLoad event if the routine is not stopped: false from FailAssetBundle, or
    // true after the loop, also when bundles are switched off and the loop is skipped.
    m_NavigateToContentWillLoadAssetBundles.Raise(nextContent.get());
    if (PelkCore::AssetBundles::AssetBundleOptions::UseAssetBundlesInEditor()) {
        // The resource bundle first, then the scene bundle: steps 0 and 1 of the progress.
        for (int step = 0; step < 2; ++step) {
            const std::string& bundleName = step == 0 ? resourceBundle : sceneBundle;
            BundleReference& retained = step == 0 ? m_ResourceAssetBundle : m_SceneAssetBundle;
            std::string error;
            // Stored in the member before the wait, so ReleaseAssetBundles can release it if the
            // load fails or the application quits meanwhile.
            retained = RetainAssetBundle(bundleName, error);
            ReportBundleProgress(step, retained);
            // The routine waits on its own handle, so it can still read the error afterwards if
            // the member has been cleared in between.
            if (BundleReference bundle = retained) {
                co_await bundle;
                Engine::Log::Info(
                    Engine::Format("ProjectNavigator-> Completed finding or creating reference to asset bundle: {0}",
                                   bundleName),
                    DebugContext::PelkApp());
                error = bundle->Error();
            }
            // Covers both kinds of failure: no reference could be made, or the load itself ended
            // with an error. A failing resource bundle means the scene bundle is not tried.
            if (!error.empty()) {
                FailAssetBundle(nextContent.get(), bundleName, error);
                co_return;
            }
        }
    }
    m_NavigateToContentDidLoadAssetBundles.Raise(nextContent.get(), true);
    // The content hears that it is active after its bundles are in and before its main scene
    // starts to load.
    nextContent->OnProjectNavigatorDidActivateContent();
    m_NavigateToContentWillLoadMainScene.Raise(nextContent.get());

    const SceneReference mainScene = nextContent->MainScene();
    // The load runs behind the intermediate scene; the main scene is shown later, by
    // NavigateToScene, once it is known to be there.
    if (SceneNavigator* sceneNavigator = SceneNavigator::Instance()) sceneNavigator->LoadScene(mainScene);
    if (m_ProgressReport) {
        // Two loads are done, so a scene half loaded gives 2/3 + 0.5/3, about 83 percent. When
        // bundles were skipped the count is still -1 and the total stays 0.
        m_ProgressReport->SetIndex(2);
        m_ProgressReport->SetItem(std::make_shared<LoadSceneProgressReportItem>(mainScene));
    }
    while (!SceneLoadEnded(mainScene))
        co_await Engine::NextFrame();
    // The wait also ends for a load that stopped without a result, so success has to be checked
    // separately.
    if (!MainSceneLoaded(mainScene)) {
        m_Error = ProjectNavigatorError::OdrErrorUnknown;
        m_NavigateToContentDidLoadMainScene.Raise(nextContent.get(), false);
        NavigateToError(m_Error, "", MainSceneError(mainScene));
        co_return;
    }

    // Touch was off since the start of the routine. The failing paths leave it to
    // NavigateToErrorImpl to switch it on again.
    SetTouchEnabled(true);
    m_NavigateToContentDidLoadMainScene.Raise(nextContent.get(), true);
    NavigateToScene(mainScene, project->NavigateToContentTransition());
    // The state stays busy until the transition is over, so no new navigation can start while the
    // main scene is still coming in.
    while (SceneNavigatorIsBusy())
        co_await Engine::NextFrame();

    if (m_ProgressReport) m_ProgressReport->Reset();
    // Set before the event, so a listener already sees the content state and may ask for the next
    // navigation.
    m_State = ProjectNavigatorState::Content;
    m_DidNavigateToContent.Raise(nextContent.get());
}

// Returns to the project's main scene in the same order: cover the screen, exit the content, load,
// show. There are no bundles to fetch, so it keeps no progress.
Engine::Routine ProjectNavigator::NavigateToProjectImpl() {
    if (!SceneNavigator::Instance()) co_return;
    Engine::Asset<ProjectInfo> project = LoadProjectInfo();
    if (!project) co_return;
    // ExitFromContentImpl clears the member, but the exit below and the closing event still need
    // the content. It can be null when coming from the error scene after a failed return.
    const ContentInfoPtr content = m_ContentInfo;
    SetTouchEnabled(false);
    m_WillNavigateToProject.Raise(content.get());

    // Without a progress function the spinner shows no percentage.
    CreateLoadingSpinner(project->NavigateToProjectLoadingSpinner().get(), nullptr);
    if (!NavigateToScene(project->NavigateToProjectScene(), project->NavigateToProjectTransition()))
        DestroyLoadingSpinner();
    while (SceneNavigatorIsBusy())
        co_await Engine::NextFrame();

    co_await ExitFromContentImpl(content);

    const SceneReference mainScene = project->MainScene();
    if (SceneNavigator* sceneNavigator = SceneNavigator::Instance()) sceneNavigator->LoadScene(mainScene);
    while (!SceneLoadEnded(mainScene))
        co_await Engine::NextFrame();
    // By now the content has been left, so this error is reported with a null content.
    if (!MainSceneLoaded(mainScene)) {
        m_Error = ProjectNavigatorError::OdrErrorUnknown;
        NavigateToError(m_Error, "", MainSceneError(mainScene));
        co_return;
    }

    SetTouchEnabled(true);
    NavigateToScene(mainScene, project->NavigateToProjectTransition());
    while (SceneNavigatorIsBusy())
        co_await Engine::NextFrame();

    m_State = ProjectNavigatorState::Project;
    m_DidNavigateToProject.Raise(content.get());
}

// Shows the error scene and restores the screen rotation. The strings are taken by value because
// the caller's routine, which owns the originals, ends while this one still waits.
Engine::Routine ProjectNavigator::NavigateToErrorImpl(ProjectNavigatorError errorType, std::string adaptorType,
                                                      std::string errorMessage) {
    // The routine that failed had switched touch off, and the error scene's buttons need it.
    SetTouchEnabled(true);
    const std::string errorName = ErrorName(errorType);
    m_WillNavigateToError.Raise(m_ContentInfo.get(), errorName, adaptorType, errorMessage);
    // Without project settings no scene is shown, but the routine still reaches the error state,
    // so the navigator does not stay busy.
    if (Engine::Asset<ProjectInfo> project = LoadProjectInfo())
        NavigateToScene(project->NavigateToErrorScene(), project->NavigateToErrorTransition());
    while (SceneNavigatorIsBusy())
        co_await Engine::NextFrame();

    // Done after the transition. A failure on the way into a content gets its saved rotation back;
    // on the way to the project the save was already cleared and this does nothing.
    ApplyScreenAutoRotationAndOrientation();
    m_State = ProjectNavigatorState::Error;
    m_DidNavigateToError.Raise(m_ContentInfo.get(), errorName, adaptorType, errorMessage);
}

// Leaves a content, on the way to the project or to another content. It accepts null, in which
// case the shared clean-up still runs and no content is called.
Engine::Routine ProjectNavigator::ExitFromContentImpl(ContentInfoPtr contentInfo) {
    m_WillExitFromContent.Raise(contentInfo.get());
    co_await DeactivateContent(contentInfo);
    co_await UnloadContentScenes(contentInfo);
    // The saved rotation belonged to the content just left; the next content saves its own.
    ClearScreenAutoRotationAndOrientation();
    m_DidExitFromContent.Raise(contentInfo.get());
}

// Stops the content's work before taking its data away: cancel mesh loads, release bundles, clear
// the current content, restore the default settings, free unused assets. The content is called
// before the first and after the last of these.
Engine::Routine ProjectNavigator::DeactivateContent(ContentInfoPtr contentInfo) {
    if (contentInfo) contentInfo->OnProjectNavigatorWillDeactivateContent();
    if (PelkEngine::MeshLoader* meshLoader = PelkEngine::MeshLoader::Instance()) {
        meshLoader->CancelAllLoadOperations();
        // Gives the cancelled loads a frame to wind down before the bundles are released.
        co_await Engine::NextFrame();
    }
    ReleaseAssetBundles();
    // Cleared before the unused assets are freed, so this member no longer holds on to the
    // content. The parameter still does, for the call at the end.
    m_ContentInfo = nullptr;
    ApplyDefaultSettings();
    std::shared_ptr<Engine::AsyncOperation> release = Engine::Resources::UnloadUnusedAssets();
    co_await release;
    if (contentInfo) contentInfo->OnProjectNavigatorDidDeactivateContent();
    co_await Engine::NextFrame();
}

// Unloads the open scenes that lie in the content's submodule folder. With no content, or one with
// an empty folder, the map stays null and nothing is collected.
Engine::Routine ProjectNavigator::UnloadContentScenes(ContentInfoPtr contentInfo) {
    // Collected first and unloaded afterwards, because unloading during the loop would shift the
    // indices of the open scenes. Being declared outside the try, the list keeps what was found
    // before an exception.
    std::vector<SceneReference> scenes;
    try {
        const std::string folder = contentInfo ? contentInfo->SubmodulePath() : std::string();
        Engine::Asset<PelkCore::Scenes::SceneMap> map =
            folder.empty() ? nullptr : PelkCore::Scenes::SceneMap::Instance();
        for (int i = 0; map && i < Engine::SceneManager::SceneCount(); ++i) {
            const std::string& path = Engine::SceneManager::GetSceneAt(i).Path();
            // Scene paths are asset paths without "Assets/" and the extension; the folder is matched whole.
            if (path.empty() || !PelkCore::Submodules::SubmoduleMap::IsInFolder("Assets/" + path, folder)) continue;
            // The scene manager knows paths, but the scene navigator unloads by guid, so the map
            // is searched for the entry with the same path. A scene that is not in the map is left
            // open.
            for (const auto& value : map->Values())
                if (PelkCore::Scenes::SceneMap::AssetPathToScenePath(value.m_AssetPath) == path) {
                    scenes.emplace_back(value.m_Guid);
                    break;
                }
        }
    } catch (const std::exception& exception) {
        Engine::Log::Error(std::string("ProjectNavigator-> Could not collect the content's scenes: ") +
                               exception.what(),
                           DebugContext::PelkApp());
    }
    for (const SceneReference& scene : scenes) {
        // Fetched again for each scene, since the navigator may have gone during the previous
        // wait.
        SceneNavigator* sceneNavigator = SceneNavigator::Instance();
        if (!sceneNavigator) break;
        Engine::RoutineHandle unload = sceneNavigator->UnloadScene(scene, true);
        // One unload is finished before the next is requested.
        co_await unload;
    }
    co_await Engine::NextFrame();
}

} // namespace PelkApp::Project
