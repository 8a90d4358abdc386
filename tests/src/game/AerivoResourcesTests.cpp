/*
 * Checks the shipped content through the same entry points the game uses: the settings asset, the
 * resource lookup and the scene manager. The tests do not depend on each other, and each loads
 * what it needs. Paths and identifiers are compared literally, so moving or renaming an asset
 * means changing them here too.
 */
#include "EngineTest.h"

#include "src/app/content/Physics2DSettings.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/AerivoResources.h"
#include "src/game/ContentInfo.h"
#include "src/game/SceneController.h"
#include "src/game/StoryManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/Physics2D.h"

namespace {

using Aerivo::AerivoResources;

// The game's content as shipped in assets/.
class ShippedGameTest : public Support::EngineTest {};

// The content's 2D physics settings, pushed when the content starts, let every layer meet every other: with the
// record's empty matrix nothing would touch, and the plane would meet nothing along the flight.
TEST_F(ShippedGameTest, TheContentsTwoDPhysicsLetsEveryLayerMeetEveryOther) {
    // The root has to be set before the load, which resolves its path against it.
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    const auto content = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::ContentInfo>("Assets/Aerivo/Aerivo.settings");
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->GetPhysics2DSettings());
    content->GetPhysics2DSettings()->Push();
    int ignored = 0;
    // Goes through all 32 x 32 ordered pairs, a layer with itself included, and adds them up, so a
    // failure reports one total instead of a line for each pair.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ignored += Engine::Physics2D::GetIgnoreLayerCollision(a, b) ? 1 : 0;
    EXPECT_EQ(ignored, 0);
}

TEST_F(ShippedGameTest, GameResourcesAreFoundBelowTheGamesResourceFolder) {
    const auto mesh = AerivoResources::GetResourceReference("Meshes/Content.mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Guid(), "4da40277475745672a93aabf3eb1684f");
    EXPECT_EQ(mesh->AssetPath(), "Assets/Aerivo/_Resources_/Meshes/Content.mesh");
    EXPECT_EQ(mesh->AssetBundleName(), "aerivo");
    EXPECT_EQ(mesh->ResourcePath(), "Meshes/Content");

    // A path that matches no file still gives a reference object, so a null check alone does not
    // reveal a miss.
    const auto missing = AerivoResources::GetResourceReference("Meshes/Content");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Guid(), "") << "the path names the file with its extension";
}

TEST_F(ShippedGameTest, TheFlyingScenesRootIsTheGamesSceneController) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    // One frame runs before the lookups, so that the loaded scene's objects have started.
    Step();
    Engine::GameObject* root = Engine::GameObject::Find("Flying");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<Aerivo::SceneController>(), nullptr);
    ASSERT_NE(Aerivo::StoryManager::Instance(), nullptr);
    EXPECT_EQ(Aerivo::StoryManager::Instance()->Plane(), Aerivo::PlaneType::Unknown);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

} // namespace
