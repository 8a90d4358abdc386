/*
 * Checks the family's components the way scene files reach them, through registered type names and
 * field names. The first test looks each name up, adds the component to one shared object and runs
 * two frames, so a missing registration or an error logged by a component left at its defaults
 * shows up. The second writes a small scene, loads it and reads the values back through getters,
 * both fields the file gives and fields it leaves out. Write has to come before LoadScene, which
 * names the file without its extension.
 */
#include "MapTest.h"

#include "src/family/quastle/RotateAndBob.h"
#include "src/family/ulmatra/Gradient.h"
#include "src/family/zubrel/LockScreenRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"

namespace {

class FamilyTypeTest : public Support::MapTest {};

// The apps' scenes name these components; each must be known by its full name and creatable from a file.
TEST_F(FamilyTypeTest, EveryComponentIsRegisteredUnderItsFullName) {
    const char* const names[] = {
        "Branding.Marrowen.MeshAudio.MeshAudioAnimator",
        "Branding.Corbish.MeshAudioAnimator",
        "Branding.Ruxmoor.MeshAudioAnimator",
        "Branding.Elspin.MeshAudioAnimator",
        "Branding.Fotta.MeshAudioAnimator",
        "Dulvane.MeshAudio.MeshAudioAnimator",
        "Quastle.MeshAudioAnimator",
        "Gumbry.MeshAudio.MeshAudioAnimator",
        "Branding.Zubrel.MeshAnimatorAudioPlayer",
        "GumbryTitleController",
        "Ruxmoor.TitleScreen.TitleScreenAnimationController",
        "Quastle.LocalizedTitleText",
        "Branding.Dulvane.Gradient",
        "Branding.Ferrodin.Gradient",
        "Branding.Fotta.Gradient",
        "Gumbry.Project.Gradient",
        "Branding.Ulmatra.Gradient",
        "Branding.Ulmatra.Fadable",
        "Branding.Ulmatra.Fader",
        "Branding.Ulmatra.Scalable",
        "Branding.Ulmatra.Scaler",
        "Branding.Fotta.RotateAndBob",
        "Quastle.RotateAndBob",
        "Standalone.Title.Effect.BoatRock",
        "Branding.Olvaren.PlatformAlign",
        "Branding.Zubrel.BeginCachingExpressions",
        "Branding.Zubrel.DestroySkyInstance",
        "Branding.Zubrel.LockScreenRotation",
    };
    // One object holds all the components, so they also have to get along with each other. Nothing
    // sets a field on them, so each runs on its defaults.
    Engine::GameObject* object = Engine::GameObject::Create("Holder");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Engine::Type* type = Engine::Type::Find(name);
        // An assertion, since the next lines go through the pointer. It ends the test, so names
        // after a missing one are not tried in that run.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->FullName(), name);
        EXPECT_TRUE(type->IsComponent());
        EXPECT_NE(Engine::TypeRegistry::AddComponent(object, name), nullptr);
    }
    Step(2); // every one of them wakes, starts and updates side by side without a fault
    // Warnings are not counted: a component may warn that it has nothing to work on, but it must
    // not log an error for it.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(FamilyTypeTest, AuthoredValuesAndTheirRecordsReadFromAScene) {
    Write("Scenes/Title.scene", R"({"guid": "f0000000000000000000000000000001", "roots": [
        {"name": "Boat", "components": [{"type": "Quastle.RotateAndBob", "fields": {
            "m_RotationSine": {"Amplitude": 5, "Frequency": 0.1}, "m_MaxVelocity": 4}}]},
        {"name": "Sky", "components": [{"type": "Engine.MeshRenderer"}, {"type": "Branding.Ulmatra.Gradient",
            "fields": {"m_Pairs": [{"m_TopColor": [1, 0, 0], "m_BottomColor": [0, 0, 1]}]}}]},
        {"name": "Lock", "components": [{"type": "Branding.Zubrel.LockScreenRotation"}]}]})");
    Engine::SceneManager::LoadScene("Scenes/Title");
    auto* boat = Engine::GameObject::Find("Boat")->GetComponent<Quastle::RotateAndBob>();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->RotationSine().Amplitude, 5.0f);
    // Phase is left out inside a record that the file does give, so a record read in part keeps
    // the rest of its defaults.
    EXPECT_EQ(boat->RotationSine().Phase, 0.0f);
    EXPECT_EQ(boat->BobSine().Amplitude, 0.05f) << "a field the file leaves out keeps its authoring default";
    EXPECT_EQ(boat->MaxVelocity(), 4.0f);
    EXPECT_EQ(boat->MaxVelocityAmpScale(), 3.0f);
    auto* sky = Engine::GameObject::Find("Sky")->GetComponent<Branding::Ulmatra::Gradient>();
    ASSERT_EQ(sky->Pairs().size(), 1u);
    // The file gives three numbers for the colour; the alpha it leaves out reads as 1.
    EXPECT_EQ(sky->Pairs()[0].m_BottomColor, Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(sky->Progress(), 0.5f);
    auto* lock = Engine::GameObject::Find("Lock")->GetComponent<Branding::Zubrel::LockScreenRotation>();
    EXPECT_EQ(lock->Transform(), lock->GetTransform());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
