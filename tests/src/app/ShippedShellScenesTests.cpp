/*
 * Runs the shell on the scenes and settings it ships with, not on files written for a test. One
 * test boots the app and follows it to the title, ending with a check that nothing was logged as a
 * warning, error or exception. The other two look at the data alone: whether the game's scenes and
 * resources are sorted into the right bundles, and whether the shipped logo and sounds match the
 * generated ones byte for byte. A failure here can therefore come from a changed asset as well as
 * from changed code.
 */
#include "EngineTest.h"

#include "src/app/IntroSceneController.h"
#include "src/app/TitleSceneController.h"
#include "src/app/project/ProjectInfo.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/audio/AudioManager.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/resources/ResourceMap.h"
#include "src/core/scenes/SceneMap.h"
#include "src/game/ContentInfo.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/SceneManager.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/input/Screen.h"

#include <filesystem>
#include <functional>

namespace {

using PelkNavigation::SceneNavigator;

// The app's own scenes and settings from assets/: the boot hands over to the intro, whose logo and brand sound
// play, and the intro to the title, which opens the game's content.
class ShippedShellScenesTest : public Support::EngineTest {
public:
    // The condition is tested before a step and once more after the last one. With a limit of 10
    // that makes at most 10 steps and 11 checks, and a condition that already holds costs no
    // frame.
    bool StepUntil(const std::function<bool()>& predicate, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }
    // A current controller of another type gives null, as does none at all, so a wait on this
    // simply goes on until the wanted scene is there.
    template <class T> T* Current() { return dynamic_cast<T*>(SceneNavigator::Instance()->CurrentSceneController()); }
};

TEST_F(ShippedShellScenesTest, BootIntroAndTitlePlayWithoutAComplaint) {
    Engine::Screen::SetDpi(160);
    Host().Boot([] { Engine::SceneManager::LoadScene("Project/Scenes/Boot", Engine::LoadSceneMode::Single); });
    ASSERT_TRUE(StepUntil([&] { return Current<PelkApp::IntroSceneController>() != nullptr; }, 10));
    auto* intro = Current<PelkApp::IntroSceneController>();
    ASSERT_NE(intro->IntroAnimator(), nullptr);
    // The wait ends as soon as the brand sound has its player, so the animator's index can be
    // compared with the configured frame directly afterwards. Stepping further before that check
    // would let the animation run past it.
    ASSERT_TRUE(StepUntil([&] { return intro->BrandAudioPlayer() != nullptr; }, 120));
    EXPECT_EQ(intro->IntroAnimator()->CurrentIndex(), intro->BrandAudioFrame());
    EXPECT_EQ(intro->BrandAudioPlayer()->Source()->Clip()->Name(), "chime");

    ASSERT_TRUE(StepUntil([&] { return Current<PelkApp::TitleSceneController>() != nullptr; }, 300));
    auto* title = Current<PelkApp::TitleSceneController>();
    ASSERT_NE(title->StartButton(), nullptr);
    EXPECT_NE(title->StartButton()->Audio(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return title->MusicPlayer() && title->MusicPlayer()->IsPlaying(); }, 60));
    EXPECT_TRUE(title->MusicPlayer()->Source()->Loop());
    // The cast succeeds only if the title refers to the game's own content type; a content info of
    // another type would give null.
    EXPECT_NE(std::dynamic_pointer_cast<Aerivo::ContentInfo>(title->ContentInfo()), nullptr);

    const auto project = PelkApp::Project::ProjectInfo::Instance();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->IsStandaloneProject());
    // Compares the pointers: title and project have to share one content object, not two with
    // equal values.
    EXPECT_EQ(project->ContentInfo().front(), title->ContentInfo());
    // CanNavigateToContent is asked only once the scene navigator is ready, as the title becomes
    // the current scene before its transition has ended.
    ASSERT_TRUE(StepUntil([] { return SceneNavigator::Instance()->IsReady(); }, 60));
    EXPECT_TRUE(PelkApp::Project::ProjectNavigator::Instance()->CanNavigateToContent(title->ContentInfo()));
    // Counted over the run from the boot up to here.
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Warning) +
                  CountLogs(Engine::LogType::Exception),
              0u);
}

// The game's scenes and resources lie below its submodule folder, the scenes in its scene bundle and the files of
// its _Resources_ folder in its resource bundle, so leaving the content finds its scenes by that folder.
TEST_F(ShippedShellScenesTest, TheGamesScenesAndResourcesLieBelowItsFolderInItsTwoBundles) {
    const auto project = PelkApp::Project::ProjectInfo::Instance();
    ASSERT_NE(project, nullptr);
    const auto content = std::dynamic_pointer_cast<Aerivo::ContentInfo>(project->ContentInfo().front());
    ASSERT_NE(content, nullptr);
    const std::string folder = content->SubmodulePath();
    EXPECT_EQ(folder, "Assets/Aerivo");
    EXPECT_EQ(PelkCore::Scenes::SceneMap::GetAssetPath(content->MainScene().Guid()), folder + "/Scenes/Flying.scene");
    size_t scenes = 0, resources = 0;
    for (const auto& value : PelkCore::Scenes::SceneMap::Instance()->Values()) {
        SCOPED_TRACE(value.m_AssetPath);
        // The slash keeps out a neighbouring folder whose name merely begins the same way.
        const bool below = value.m_AssetPath.starts_with(folder + "/");
        // Comparing the two answers checks both directions: a scene below the folder must be in
        // the scene bundle, and a scene elsewhere must not be.
        EXPECT_EQ(below, value.m_AssetBundleName == content->SceneAssetBundleName());
        scenes += below;
    }
    for (const auto& value : PelkCore::Resources::ResourceMap::Instance()->Values()) {
        SCOPED_TRACE(value.m_AssetPath);
        const bool resource = value.m_AssetPath.starts_with(folder + "/_Resources_/");
        EXPECT_EQ(resource, value.m_AssetBundleName == content->ResourceAssetBundleName());
        resources += resource;
    }
    // The loops above would pass on empty maps, so at least one match is required of both.
    EXPECT_GT(scenes, 0u);
    EXPECT_GT(resources, 0u);
    const auto& bundles = PelkCore::AssetBundles::AssetBundleMap::Instance();
    EXPECT_TRUE(bundles.GetAssetBundleMetadata(content->SceneAssetBundleName()));
    EXPECT_TRUE(bundles.GetAssetBundleMetadata(content->ResourceAssetBundleName()));
}

// The intro's logo and the shell's sounds are copies of what the content tools write into the build tree.
TEST_F(ShippedShellScenesTest, TheShippedLogoAndSoundsAreTheToolsOutput) {
    // The path starts from the running executable, with links resolved: the first parent_path
    // gives its directory, the second the one above, so /b/tests/app leads to /b/generated. Moving
    // the test binary to another depth of the build tree breaks this. /proc/self/exe exists on
    // Linux.
    const std::filesystem::path generated =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated";
    const std::filesystem::path assets = Engine::AssetStore::DefaultRoot();
    struct Copy {
        std::filesystem::path shipped, made;
    };
    for (const Copy& copy :
         {Copy{"Project/Intro/Logo.settings", "animations/Animations/Logo.settings"},
          Copy{"Project/Intro/Logo.mesh", "animations/Animations/Logo.mesh"},
          Copy{"Project/Intro/Logo.mesh.meta", "animations/Animations/Logo.mesh.meta"},
          Copy{"Project/Audio/chime.wav", "sounds/chime.wav"}, Copy{"Project/Audio/click.wav", "sounds/click.wav"},
          Copy{"Project/Audio/music_title.wav", "sounds/music_title.wav"}}) {
        SCOPED_TRACE(copy.shipped.string());
        const auto shipped = Engine::Files::Read((assets / copy.shipped).string());
        const auto made = Engine::Files::Read((generated / copy.made).string());
        // Both files must be readable before they are dereferenced below. A missing one ends the
        // test here, so the pairs after it are not compared.
        ASSERT_TRUE(shipped && made);
        // Compared inside EXPECT_TRUE, so a mismatch reports the name from the trace and doesn't
        // print the contents of two binary files.
        EXPECT_TRUE(*shipped == *made);
    }
}

} // namespace
