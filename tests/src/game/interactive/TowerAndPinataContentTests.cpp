/*
 * Loads the real tower and pinata prefabs and plays through them with the plane and with taps, so
 * that the content is tested together with the code. The tower is followed by the key of its
 * current animation, from Idle through Hit to Loop and back. The pinata cloud is run twice, once
 * flown into and once tapped, and must behave alike afterwards. Both tests end by requiring that
 * no error or warning was logged.
 */
#include "InteractiveTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/interactive/CNTower.h"
#include "src/game/interactive/InteractiveObjectTappable.h"
#include "src/game/interactive/PinataCloud.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace InteractiveTest;
using Aerivo::Interactive::CNTower;
using Aerivo::Interactive::PinataCloud;

// The shipped tower and pinata cloud, placed in the sky and met by the plane.
class TowerAndPinataContentTest : public InteractiveTest::InteractiveTest {
public:
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        // The root has to be set before Place is called, since the prefab paths are resolved
        // against it.
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    // A prefab that cannot be loaded is reported and gives null, so callers have to check the
    // result before using it. The step after placing lets the new object's components start.
    GameObject* Place(const std::string& name, const Vector3& at) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition(at);
        Step();
        return object;
    }
    void PlaneAt(const Vector3& position) {
        plane->GetTransform()->SetPosition(position);
        Step(2);
    }
    // A touch-down on the object's touch area, as its observer hears it.
    template <class Observer> static void Tap(GameObject* object) {
        // Calls the observer directly, so no screen position or hit test is involved. The
        // assertion leaves just this helper if a component is missing; the calling test goes on.
        auto touch = std::make_shared<PelkTouch::Touch>();
        auto* area = object->GetComponent<PelkTouch::TouchArea>();
        auto* observer = object->GetComponent<Observer>();
        ASSERT_TRUE(area && observer);
        observer->OnTouchDown(*area, *touch);
    }
};

TEST_F(TowerAndPinataContentTest, TheTowerWakesWhenThePlaneFliesIntoItWavesWhileItIsNearAndSettles) {
    GameObject* object = Place("CNTower.template", {0, 0, 0});
    ASSERT_NE(object, nullptr);
    auto* tower = object->GetComponent<CNTower>();
    ASSERT_NE(tower, nullptr);
    PelkMesh::MeshAnimatorMultiplexer* mux = tower->Multiplexer();
    ASSERT_NE(mux, nullptr);
    // Looks up the key of the animator in use at the time of the call. An animator without a key
    // reads as an empty string, which matches none of the expected names.
    auto shown = [&] { return mux->GetKey(mux->Animator()).value_or(""); };
    EXPECT_EQ(shown(), "Idle");
    EXPECT_TRUE(mux->Animator()->IsPlaying());

    PlaneAt({0, 3, 0}); // into the shaft
    EXPECT_EQ(shown(), "Hit");
    EXPECT_TRUE(mux->Animator()->IsPlaying());
    // Waits for the hit animation to end by itself, for at most 120 frames. If it hangs, the next
    // check fails instead of the loop running for ever.
    for (int frame = 0; frame < 120 && shown() == "Hit"; ++frame)
        Step();
    EXPECT_EQ(shown(), "Loop");
    EXPECT_TRUE(tower->Audio()->IsPlaying("Audio_Wave"));

    Tap<CNTower>(object); // a tap while it waves only sounds
    EXPECT_TRUE(tower->Audio()->IsPlaying("Audio_Tap"));
    Step();
    EXPECT_EQ(shown(), "Loop");

    // Flying away ends the loop. The tap that follows shows that the plane's contact is not needed
    // to wake the tower from Idle.
    PlaneAt({0, 40, 0});
    EXPECT_EQ(shown(), "Idle");
    Tap<CNTower>(object); // and from idle it wakes it
    EXPECT_EQ(shown(), "Hit");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

// Either way the pinata goes, the cloud then rises 0.5 a second and its rope shrinks to about 0.36 in 1 s.
TEST_F(TowerAndPinataContentTest, ThePinataGoesOnAContactOrATapAndTheCloudThenRisesAndReelsInItsRope) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "flown into");
        Away();
        GameObject* object = Place("PinataCloud.template", {0, 0, 0});
        ASSERT_NE(object, nullptr);
        auto* cloud = object->GetComponent<PinataCloud>();
        ASSERT_NE(cloud, nullptr);
        ASSERT_NE(cloud->Pinata(), nullptr);
        ASSERT_NE(cloud->Rope(), nullptr);
        ASSERT_NE(cloud->Pinata()->GetComponentInChildren<PelkMesh::MeshAnimator>(), nullptr);
        EXPECT_TRUE(cloud->Pinata()->GetComponentInChildren<PelkMesh::MeshAnimator>()->IsPlaying());
        Step(30);
        EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, 0, 0)) << "it waits while the pinata hangs";

        // Read just before it is used, because the pinata hangs on the rope below the cloud and
        // its place in the world comes from the prefab and not from this test.
        const Vector3 pinata = cloud->Pinata()->GetTransform()->Position();
        if (tap)
            Tap<Aerivo::Interactive::InteractiveObjectTappable>(cloud->Pinata());
        else
            PlaneAt(pinata + Vector3(0, -0.7f, 0));
        Step();
        // The pinata must be gone before the measurement starts, since the cloud does not rise
        // while it hangs.
        ASSERT_EQ(cloud->Pinata(), nullptr);
        Away();
        // Both starting values are taken here and compared after 60 frames, so it does not matter
        // how far the cloud has already risen or the rope has shrunk since the pinata went.
        const float from = object->GetTransform()->Position().y;
        const float rope = cloud->Rope()->LocalScale().y;
        Step(60);
        EXPECT_NEAR(object->GetTransform()->Position().y - from, 0.5f, 1e-3f);
        // The rope loses a sixtieth of its current length each frame. Over 60 frames that is (59 /
        // 60) to the power of 60, about 0.365, and not zero as a steady loss would give.
        EXPECT_NEAR(cloud->Rope()->LocalScale().y / rope, std::pow(1 - 1 / 60.0, 60), 1e-3);
        // Removes the cloud before the next pass places another at the same spot.
        Engine::Object::Destroy(object);
        Step();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

} // namespace
