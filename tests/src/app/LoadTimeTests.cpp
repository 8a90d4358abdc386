/*
 * Checks what is created around the loading of the first scene. One test boots the host with a
 * callback as the scene's loader, looks for services from inside it and again after Boot returns,
 * and uses a probe object to see when the scene's own objects wake and start. The order it expects
 * is first phase, scene load with Awake and OnEnable, second phase, then Start in the first frame.
 * The other test reads the registered routines by name and phase without booting.
 */
#include "MapTest.h"
#include "Probe.h"

#include "src/app/DebugContext.h"
#include "src/app/FrameRateCrashFix.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/audio/AudioManager.h"
#include "src/biz/DebugContext.h"
#include "src/debug/CrashTest.h"
#include "src/debug/DevUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace {

using Engine::GameObject;
using Engine::Object;

// An asset root of its own: no templates, so every service is made by code.
class LoadTimeTest : public Support::MapTest {};

// Filled from inside the loader, because by the time Boot returns the second phase has run too and
// the difference between the phases can no longer be seen.
struct Seen {
    bool eventSystem = false;
    bool devUI = false;
    bool audioManager = false;
};

// What the scene's loader sees lies between the two phases; what exists after Boot, before any Start, is the
// second phase's work.
TEST_F(LoadTimeTest, TheTwoPhasesRunAroundTheFirstScene) {
    Seen seen;
    Host().Boot([&] {
        seen.eventSystem = Object::FindObjectOfType<Engine::UI::EventSystem>() != nullptr;
        // The true argument takes in inactive objects as well, so a service that exists but is
        // switched off would not pass for a missing one.
        seen.devUI = Object::FindObjectOfType<PelkDebug::DevUI>(true) != nullptr;
        seen.audioManager = Object::FindObjectOfType<PelkAudio::AudioManager>(true) != nullptr;
        Support::AddProbe(GameObject::Create("Boot"), "boot");
    });
    EXPECT_TRUE(seen.eventSystem);
    EXPECT_FALSE(seen.devUI);
    EXPECT_FALSE(seen.audioManager);

    // The scene's objects woke before the second phase and start only in the first frame.
    EXPECT_EQ(Support::CallTrace::Entries(), (std::vector<std::string>{"boot.Awake", "boot.OnEnable"}));
    for (const char* name :
         {"EventSystem", "AudioManager", "FrameRateCrashFix Singleton", "DevUI", "CrashTest", "ProjectNavigator"}) {
        SCOPED_TRACE(name);
        GameObject* found = GameObject::Find(name);
        ASSERT_NE(found, nullptr);
        // This scene holds the objects that outlive scene changes, so the services stay when the
        // first scene is unloaded.
        EXPECT_EQ(found->GetScene().Name(), "DontDestroyOnLoad");
    }
    EXPECT_NE(GameObject::Find("CrashTest")->GetComponent<PelkDebug::CrashTest>(), nullptr);
    // The project navigator is ready, with the default settings captured.
    EXPECT_EQ(PelkApp::Project::ProjectNavigator::Instance()->State(),
              PelkApp::Project::ProjectNavigatorState::Project);
    EXPECT_NE(GameObject::Find("FrameRateCrashFix Singleton")->GetComponent<PelkApp::FrameRateCrashFix>(), nullptr);

    // Both console groups, with hidden contexts that the release of unused assets leaves alone.
    PelkDebug::DevUI* devUI = PelkDebug::DevUI::Instance();
    for (const char* group : {"PelkApp", "PelkBiz"}) {
        SCOPED_TRACE(group);
        // An assertion, because the next line dereferences the group.
        ASSERT_NE(devUI->FindConsoleMessageGroup(group), nullptr);
        EXPECT_EQ(devUI->FindConsoleMessageGroup(group)->Order(), 0);
    }
    for (GameObject* context : {PelkApp::DebugContext::PelkApp(), PelkBiz::DebugContext::PelkBiz()}) {
        EXPECT_EQ(context->GetTransform()->Parent(), devUI->GetTransform());
        EXPECT_TRUE(Engine::HasFlag(context->GetHideFlags(), Engine::HideFlags::HideAndDontSave));
        EXPECT_TRUE(Engine::HasFlag(context->GetHideFlags(), Engine::HideFlags::DontUnloadUnusedAsset));
    }
    EXPECT_EQ(PelkApp::DebugContext::PelkApp()->Name(), "AutoGroupContext-PelkApp");

    Step();
    const auto entries = Support::CallTrace::Entries();
    // Counts one entry instead of comparing the whole trace, so whatever else the probe records in
    // the first frame does not matter.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "boot.Start"), 1);
}

TEST_F(LoadTimeTest, EachRoutineIsInItsPhase) {
    using Engine::LoadTimePhase;
    struct Row {
        const char* routine;
        LoadTimePhase phase;
    };
    const Row table[] = {
        {"EventSystemProvider::InitializeOnLoad", LoadTimePhase::BeforeSceneLoad},
        {"InitLocaleProvider", LoadTimePhase::BeforeSceneLoad},
        {"PelkAudio::AudioManager::InitializeOnLoad", LoadTimePhase::AfterSceneLoad},
        {"FrameRateCrashFix::TryGettingInstance", LoadTimePhase::AfterSceneLoad},
        {"DebugContext::Init", LoadTimePhase::AfterSceneLoad},
        {"DevUI::CreateDevUI", LoadTimePhase::AfterSceneLoad},
        {"CrashLogger::InitializeOnLoad", LoadTimePhase::AfterSceneLoad},
        {"LowDiskSpaceAssetBundleAdaptor::OnRuntimeSetCallback", LoadTimePhase::AfterSceneLoad},
        {"PelkApp::Project::ProjectNavigator::Init", LoadTimePhase::AfterSceneLoad},
    };
    // Counts the routines registered under a name in one phase. It is a count and not a yes or no
    // because names may repeat: "DebugContext::Init" is there twice.
    const auto count = [](LoadTimePhase phase, const std::string& name) {
        const auto entries = Engine::LoadTimeRoutines::Get(phase);
        return std::count_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.name == name; });
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.routine);
        const LoadTimePhase other = row.phase == LoadTimePhase::BeforeSceneLoad ? LoadTimePhase::AfterSceneLoad
                                                                                : LoadTimePhase::BeforeSceneLoad;
        EXPECT_GE(count(row.phase, row.routine), 1);
        // Paired with the check above, this catches a routine registered in both phases, which
        // would run twice, as well as one in the wrong phase.
        EXPECT_EQ(count(other, row.routine), 0);
    }
    // The app's and the business overlay's console groups each have their own routine.
    EXPECT_EQ(count(LoadTimePhase::AfterSceneLoad, "DebugContext::Init"), 2);
}

} // namespace
