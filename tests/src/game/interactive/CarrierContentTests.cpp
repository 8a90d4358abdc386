/*
 * Loads the portal, tornado and bubble templates from the asset store and puts a flying plane into
 * each, so that the authored parts, sounds and animations are tested together with their
 * controllers. Place makes the object and PutPlane brings about the contact; stepped frames then
 * carry the plane through each stage until it is let go. All three trips must end with the plane
 * flying and no error logged. A last test compares the stored sound files with generated ones.
 */
#include "InteractiveTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/interactive/BubblePlaneController.h"
#include "src/game/interactive/ProjectileBubble.h"
#include "src/game/interactive/Teleporter.h"
#include "src/game/interactive/Tornado.h"
#include "src/game/interactive/TornadoPlaneController.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/render/ParticleSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;
using Aerivo::Flying::PlaneControllerState;

// The objects that carry the plane, as shipped, met by a flying plane. There is no world: the ground is at 0 and
// the ceiling at 100.
class CarrierContentTest : public InteractiveTest::InteractiveTest {
public:
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        plane->SetIsFlying(true);
    }
    // Sets the position before the first frame, so that start-up code run in that frame sees the
    // final place. Returns null when the template can't be loaded, so callers assert on the result
    // before using it.
    GameObject* Place(const std::string& name, const Vector3& at) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // here and null is returned below.
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition(at);
        Step();
        return object;
    }
    void PutPlane(const Vector3& at) {
        plane->GetTransform()->SetPosition(at);
        Step(2);
    }
    // A missing trigger and a trigger without info both give an empty name, so a comparison with
    // the expected name fails instead of crashing.
    static std::string MomentOf(GameObject* object) {
        auto* trigger = object->GetComponent<Aerivo::Moments::MomentTrigger>();
        return trigger && trigger->GetMomentInfo() ? trigger->GetMomentInfo()->Name() : "";
    }
};

TEST_F(CarrierContentTest, ThePortalTakesThePlaneDownToItsTwinWithItsSoundsAndZaps) {
    GameObject* object = Place("Teleporter.template", {0, 60, 0});
    ASSERT_NE(object, nullptr);
    auto* portal = object->GetComponent<Teleporter>();
    ASSERT_NE(portal, nullptr);
    // These links come from the template; the ones used further down would be null there if it had
    // lost them.
    ASSERT_TRUE(portal->RotationTransform() && portal->WobbleTransform() && portal->AssetTransform());
    ASSERT_TRUE(portal->MeshAnimatorZapIn() && portal->MeshAnimatorZapOut());
    ASSERT_NE(portal->Audio(), nullptr);
    const float spin = portal->RotationTransform()->EulerAngles().z;
    // Called by hand, as there is no world here to spawn the portal. The target and its twin are
    // looked up only after this call.
    portal->OnTravelSpawned(nullptr, nullptr);
    ASSERT_NE(portal->Target(), nullptr);
    auto* twin = portal->Target()->GetComponent<Teleporter>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(portal->Target()->Position(), Vector3(0, 10, 0)) << "a high portal leads near the ground";
    Step(10);
    EXPECT_NE(portal->RotationTransform()->EulerAngles().z, spin) << "the swirl turns";

    PutPlane({0, 60, 0});
    EXPECT_EQ(plane->State(), PlaneControllerState::FlightDisabled);
    EXPECT_TRUE(portal->Audio()->IsPlaying("Teleport"));
    Step(60);
    EXPECT_TRUE(portal->MeshAnimatorZapIn()->IsPlaying()) << "the plane has vanished into it";
    EXPECT_NEAR(plane->GetTransform()->Position().y, 10.0f, 1e-3f) << "moved to the twin";
    EXPECT_TRUE(portal->Audio()->IsPlaying("Arrive"));
    Step(80);
    EXPECT_TRUE(twin->MeshAnimatorZapOut()->IsPlaying()) << "it grows out of the twin";
    // With the 2 frames of PutPlane and the 60 and 80 above, this makes 182 frames, about three
    // seconds from contact to release.
    Step(40);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_EQ(plane->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(CarrierContentTest, TheTornadoSwallowsThePlaneSpinsItUpAndThrowsItOut) {
    GameObject* object = Place("Tornado.template", {0, 20, 0});
    ASSERT_NE(object, nullptr);
    auto* funnel = object->GetComponent<TornadoPlaneController>();
    ASSERT_TRUE(funnel && object->GetComponent<Tornado>());
    EXPECT_EQ(MomentOf(object), "Tornado");
    EXPECT_TRUE(object->GetComponentInChildren<PelkMesh::MeshAnimator>()->IsPlaying());

    PutPlane({0, 21, 0});
    EXPECT_EQ(funnel->Plane(), plane);
    // While held, the plane is a child of the tornado; the release must clear the parent again,
    // which is checked after the loop.
    EXPECT_EQ(plane->GetTransform()->Parent(), object->GetTransform());
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0], std::make_pair(PassengerReaction::Surprised, false));
    // Stops as soon as the plane is handed back, or after 120 frames, so a tornado that never lets
    // go fails the next check instead of hanging.
    for (int frame = 0; frame < 120 && funnel->Plane(); ++frame)
        Step();
    EXPECT_EQ(funnel->Plane(), nullptr) << "thrown and handed back";
    EXPECT_EQ(plane->GetTransform()->Parent(), nullptr);
    // That is 6.5 above the tornado's own position and 5.5 above where the plane went in.
    EXPECT_GT(plane->GetTransform()->Position().y, 26.5f) << "out of the top";
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(CarrierContentTest, TheBubbleHoldsThePlaneWithItsSoundsAndPopsInABurst) {
    GameObject* object = Place("Bubble.template", {0, 50, 0});
    ASSERT_NE(object, nullptr);
    // Held as a Ref because the pop destroys the bubble, and the last check on it would otherwise
    // read a dangling pointer.
    Engine::Ref<BubblePlaneController> bubble = object->GetComponent<BubblePlaneController>();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(MomentOf(object), "Bubble");
    EXPECT_EQ(bubble->State(), BubblePlaneController::BubblePlaneControllerState::Idle);
    EXPECT_FALSE(object->GetComponentsInChildren<ProjectileBubble>().empty()) << "little bubbles about it";
    auto* audio = object->GetComponent<PelkAudio::AudioSet>();
    ASSERT_NE(audio, nullptr);

    PutPlane({0, 50, 0});
    EXPECT_EQ(bubble->Plane(), plane);
    EXPECT_TRUE(audio->IsPlaying("Absorb"));
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0], std::make_pair(PassengerReaction::Happy, false));
    Step(70);
    EXPECT_EQ(bubble->State(), BubblePlaneController::BubblePlaneControllerState::ContainPlane);
    EXPECT_TRUE(audio->IsPlaying("Loop"));

    auto* particles = object->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The checks up to the next Step see only what this call does itself: the sound, the burst and
    // the plane's release can't wait for a later frame.
    bubble->SetState(BubblePlaneController::BubblePlaneControllerState::Pop);
    EXPECT_TRUE(audio->IsPlaying("Pop"));
    EXPECT_GT(particles->ParticleCount(), 0);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_EQ(plane->GetTransform()->LocalScale(), Vector3::One());
    // Gives the pop sound and the particles a second to finish, since the bubble stays until they
    // are over.
    Step(60);
    EXPECT_FALSE(bubble) << "gone once its pop is over";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The checked-in copies are the sound generator's, byte for byte, so a change to the tool shows here.
TEST_F(CarrierContentTest, TheShippedSoundsAreTheTools) {
    // Goes up two levels from the running test program, so /build/bin/tests leads to
    // /build/generated/sounds. The link /proc/self/exe exists on Linux, and canonical throws if it
    // can't be resolved.
    const std::filesystem::path generated =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "sounds";
    for (const char* name : {"teleport", "arrive", "bubble_absorb", "bubble_loop", "pop", "rock_bounce"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(name) + ".wav";
        const auto shipped = Engine::Files::Read(
            (std::filesystem::path(Engine::AssetStore::DefaultRoot()) / "Aerivo/_Resources_/Interactive" / file)
                .string());
        const auto made = Engine::Files::Read((generated / file).string());
        ASSERT_TRUE(shipped && made);
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print the contents of both files,
        // as EXPECT_EQ would.
        EXPECT_TRUE(*shipped == *made);
    }
}

} // namespace
