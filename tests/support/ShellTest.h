#pragma once

#include "MapTest.h"

#include "src/core/scenes/SceneReference.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetStore.h"
#include "engine/native/NativePlugins.h"
#include "engine/routine/Seconds.h"

#include <functional>
#include <string>
#include <vector>

namespace ShellTest {

using PelkCore::Scenes::SceneReference;
using PelkNavigation::SceneNavigator;

constexpr const char* BootGuid = "00000000000000000000000000005b01";
constexpr const char* IntroGuid = "00000000000000000000000000005b02";
constexpr const char* TitleGuid = "00000000000000000000000000005b03";
constexpr const char* OtherGuid = "00000000000000000000000000005b04";

// Runs for half a second and touches neither root, keeping the navigator busy meanwhile.
class SlowTransition : public PelkNavigation::SceneTransition {
public:
    Engine::Routine Run() override { co_await Engine::Seconds(0.5f); }
};

// The engine with an asset root of its own holding the scene map of the shell's scenes (Scenes/Boot, Intro,
// Title, Other below Assets/Project/); each test writes the scenes and resources it needs.
class ShellFixture : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        Support::CallTrace::Clear();
        WriteSettings("Resources/SceneMap.settings", "00000000000000000000000000005f01", "PelkCore.Scenes.SceneMap",
                      Engine::Format(R"("Values": [
            {{"AssetPath": "Assets/Project/Scenes/Boot.scene", "Guid": "{0}"}},
            {{"AssetPath": "Assets/Project/Scenes/Intro.scene", "Guid": "{1}"}},
            {{"AssetPath": "Assets/Project/Scenes/Title.scene", "Guid": "{2}"}},
            {{"AssetPath": "Assets/Project/Scenes/Other.scene", "Guid": "{3}"}}])",
                                     BootGuid, IntroGuid, TitleGuid, OtherGuid));
    }

    static SceneReference Boot() { return SceneReference(BootGuid); }
    static SceneReference Intro() { return SceneReference(IntroGuid); }
    static SceneReference Title() { return SceneReference(TitleGuid); }
    static SceneReference Other() { return SceneReference(OtherGuid); }

    // Project/Scenes/<name>.scene with the roots (a JSON array's members); the file's own guid is made from the
    // name, apart from the map's.
    void WriteScene(const std::string& name, const std::string& roots) {
        std::string guid = "000000000000000000000000";
        for (size_t i = 0; i < 8; ++i)
            guid += "0123456789abcdef"[i < name.size() ? static_cast<unsigned char>(name[i]) % 16 : 0];
        Write("Project/Scenes/" + name + ".scene", "{\"guid\": \"" + guid + "\", \"roots\": [" + roots + "]}");
    }
    // A scene whose root "<name>Root" carries a plain scene controller.
    void WritePlainScene(const std::string& name) {
        WriteScene(name, "{\"name\": \"" + name +
                             "Root\", \"components\": [{\"type\": \"PelkNavigation.SceneController\"}]}");
    }

    // Project settings listing `contents` contents (of the test content type), with `fields` added (members of
    // the settings' fields object, each with a leading comma).
    void WriteProject(int contents, const std::string& fields = {}) { WriteProjectInfo(*this, contents, fields); }
    static void WriteProjectInfo(Support::MapTest& test, int contents, const std::string& fields = {}) {
        // An earlier project's settings, if nothing holds them, are read again.
        Engine::AssetStore::Get().UnloadUnused();
        std::string list;
        for (int i = 0; i < contents; ++i) {
            const std::string guid = "0000000000000000000000000000c0" + std::to_string(10 + i);
            test.WriteSettings("Contents/Content" + std::to_string(i) + ".settings", guid, "AppTest.FlyingContent", "");
            list += (i ? ", " : "") + std::string("{\"guid\": \"") + guid + "\"}";
        }
        test.WriteSettings("Resources/ProjectInfo.settings", "0000000000000000000000000000c001",
                           "PelkApp.Project.ProjectInfo", "\"m_ContentInfo\": [" + list + "]" + fields);
    }

    // Loads the scene as the app's first scene.
    void LoadFirstScene(const std::string& name) {
        Engine::SceneManager::LoadScene("Project/Scenes/" + name, Engine::LoadSceneMode::Single);
    }
    // Boots the engine (both load-time phases) with the scene as the first one.
    void BootWith(const std::string& name) {
        Host().Boot([this, name] { LoadFirstScene(name); });
    }

    SceneNavigator* Navigator() { return SceneNavigator::Instance(); }
    std::string CurrentSceneName() {
        const SceneReference& current = Navigator()->CurrentScene();
        if (current == Boot()) return "Boot";
        if (current == Intro()) return "Intro";
        if (current == Title()) return "Title";
        if (current == Other()) return "Other";
        return current.Guid();
    }

    bool StepUntil(const std::function<bool()>& predicate, int limit = 300) {
        for (int frame = 0; frame < limit; ++frame) {
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }

    // "Class.method" of every plug-in call so far.
    static std::vector<std::string> NativeCalls() {
        std::vector<std::string> calls;
        for (const Engine::NativeCall& call : Engine::NativePlugins::Get().Calls())
            calls.push_back(call.className + "." + call.method);
        return calls;
    }
};

} // namespace ShellTest
