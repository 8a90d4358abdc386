#include "MapTest.h"

#include "src/core/eventsystems/EventSystemProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"

namespace {

using PelkCore::EventSystems::EventSystemProvider;

class EventSystemProviderTest : public Support::MapTest {};

TEST_F(EventSystemProviderTest, WithoutATemplateANewObjectIsMade) {
    Engine::UI::EventSystem* eventSystem = EventSystemProvider::EventSystem();
    ASSERT_NE(eventSystem, nullptr);
    Engine::GameObject* object = eventSystem->GetGameObject();
    EXPECT_EQ(object->Name(), "EventSystem");
    EXPECT_NE(object->GetComponent<Engine::UI::PointerInputModule>(), nullptr);
    EXPECT_EQ(object->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(EventSystemProvider::EventSystem(), eventSystem);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Engine::UI::EventSystem>().size(), 1u);
}

TEST_F(EventSystemProviderTest, TheTemplateIsCopiedWhenThereIsOne) {
    Write("Resources/EventSystem.template", R"({"guid": "0000000000000000000000000000e501", "root": {"name": "UIEvents",
        "components": [{"type": "Engine.UI.EventSystem"}, {"type": "Engine.UI.PointerInputModule"}]}})");
    Engine::UI::EventSystem* eventSystem = EventSystemProvider::EventSystem();
    ASSERT_NE(eventSystem, nullptr);
    EXPECT_EQ(eventSystem->GetGameObject()->Name(), "UIEvents(Clone)");
    EXPECT_EQ(eventSystem->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(EventSystemProviderTest, ATemplateWithoutAnEventSystemIsReplacedByANewObject) {
    Write("Resources/EventSystem.template",
          R"({"guid": "0000000000000000000000000000e502", "root": {"name": "Empty"}})");
    Engine::UI::EventSystem* eventSystem = EventSystemProvider::EventSystem();
    ASSERT_NE(eventSystem, nullptr);
    EXPECT_EQ(eventSystem->GetGameObject()->Name(), "EventSystem");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no event system"), 1u);
    EXPECT_EQ(Engine::GameObject::Find("Empty(Clone)"), nullptr);
}

TEST_F(EventSystemProviderTest, ALiveEventSystemIsKeptAndOnlyMarkedAgain) {
    Engine::UI::EventSystem* eventSystem = EventSystemProvider::EventSystem();
    Engine::GameObject* object = eventSystem->GetGameObject();
    // Moved back into a scene, it is kept across loads again by the next read.
    Engine::SceneManager::MoveGameObjectToScene(object, Engine::SceneManager::GetActiveScene());
    EXPECT_NE(object->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(EventSystemProvider::EventSystem(), eventSystem);
    EXPECT_EQ(object->GetScene().Name(), "DontDestroyOnLoad");
}

} // namespace
