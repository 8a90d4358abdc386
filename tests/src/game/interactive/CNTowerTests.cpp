#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/flying/CameraController.h"
#include "src/game/interactive/CNTower.h"
#include "src/game/interactive/IceCreamPlaneScoop.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Interactive::CNTower;
using Aerivo::Interactive::IceCreamPlaneScoop;
using InteractiveTest::GameObject;
using InteractiveTest::Vector3;

// The flying scene's camera, held where it is.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

// Animators keyed "<key>" under the object, each 0.4 s long (4 frames at 10 per second); only "Loop" loops.
void AddAnimators(GameObject* object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10), key);
        rig.animator->SetIsLoop(std::string(key) == "Loop");
        rig.object->GetTransform()->SetParent(object->GetTransform(), false);
    }
}

// A tower at the origin with its 2 x 2 trigger, a touch area, a multiplexer over "Idle", "Hit" and "Loop", and
// 0.1 s sounds "Audio_Tap" and "Audio_Wave"; the flying scene has a still camera.
class CNTowerTest : public InteractiveTest::InteractiveTest {
protected:
    void SetUp() override {
        InteractiveTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetParent(scene->GetTransform(), false);
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<StillCamera>();

        GameObject* object = MakeTriggerObject("CNTower");
        AddAnimators(object, {"Idle", "Hit", "Loop"});
        object->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        audio = object->AddComponent<PelkAudio::AudioSet>();
        for (const char* name : {"Audio_Tap", "Audio_Wave"}) {
            GameObject* sound = GameObject::Create(name);
            sound->GetTransform()->SetParent(object->GetTransform(), false);
            sound->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
                Engine::AudioClip::Create(name, std::vector<float>(4800, 0.1f), 1, 48000));
            sound->AddComponent<PelkAudio::AudioSetElementCollection>();
        }
        area = object->AddComponent<PelkTouch::TouchArea>();
        tower = object->AddComponent<CNTower>();
        Step();
    }
    void Tap() {
        auto touch = std::make_shared<PelkTouch::Touch>();
        tower->OnTouchDown(*area, *touch);
    }
    bool Running(const char* key) { return tower->CoroutineHelper()->IsRunningCoroutine(key); }
    PelkMesh::MeshAnimator* Animator(const char* key) { return tower->Multiplexer()->GetAnimator(key); }
    void PlaneAt(const Vector3& position) {
        plane->GetTransform()->SetPosition(position);
        Step(2);
    }
    // Runs frames until the hit has handed over to the wave.
    void UntilWaving() {
        for (int frame = 0; frame < 60 && Running(CNTower::CoUpdateHit); ++frame)
            Step();
        ASSERT_FALSE(Running(CNTower::CoUpdateHit));
    }

    Engine::Camera* camera = nullptr;
    PelkAudio::AudioSet* audio = nullptr;
    PelkTouch::TouchArea* area = nullptr;
    CNTower* tower = nullptr;
};

TEST_F(CNTowerTest, ThePlaneWakesTheTowerWhichHitsThenWavesAndIgnoresWakeUpsUntilItIsIdleAgain) {
    EXPECT_TRUE(Animator("Idle")->IsPlaying()) << "idles from its first update";
    EXPECT_EQ(area->Camera(), camera) << "taps are seen through the flight's camera";

    WingIn(); // any plane collider wakes it
    ASSERT_TRUE(Running(CNTower::CoUpdateHit));
    EXPECT_TRUE(Animator("Hit")->IsPlaying());
    const int hitFrame = Animator("Hit")->CurrentIndex();
    Tap();
    EXPECT_TRUE(audio->IsPlaying("Audio_Tap")) << "a tap always sounds";
    EXPECT_EQ(Animator("Hit")->CurrentIndex(), hitFrame) << "but does not restart the hit";

    UntilWaving();
    ASSERT_TRUE(Running(CNTower::CoUpdateLoop));
    EXPECT_TRUE(Animator("Loop")->IsPlaying());
    EXPECT_TRUE(audio->IsPlaying("Audio_Wave"));

    // While it waves neither a tap nor a new contact brings the hit back; the plane stays near the top.
    PlaneAt({0, 5, 0});
    Step(10); // the tap's sound has ended
    ASSERT_FALSE(audio->IsPlaying("Audio_Tap"));
    Tap();
    EXPECT_TRUE(audio->IsPlaying("Audio_Tap"));
    WingIn();
    EXPECT_FALSE(Running(CNTower::CoUpdateHit));
    EXPECT_FALSE(Animator("Hit")->IsPlaying());
    EXPECT_TRUE(Animator("Loop")->IsPlaying());

    // Back in idle, a wake-up is taken again.
    PlaneAt({0, 40, 0});
    EXPECT_FALSE(Running(CNTower::CoUpdateLoop));
    EXPECT_TRUE(Animator("Idle")->IsPlaying());
    Tap();
    EXPECT_TRUE(Running(CNTower::CoUpdateHit));
    EXPECT_TRUE(Animator("Hit")->IsPlaying());
}

// The wave lasts while the plane is nearer than 16 to the point 8 above the tower: (0, -7.9) is 15.9 away,
// (0, -8.1) 16.1.
TEST_F(CNTowerTest, TheWaveLastsWhileThePlaneIsWithinTheTurnOffDistanceOfTheTop) {
    PlaneAt({0, -7.9f, 0});
    Tap();
    UntilWaving();
    Step(120);
    EXPECT_TRUE(Running(CNTower::CoUpdateLoop)) << "kept for as long as the plane stays";
    PlaneAt({0, -8.1f, 0});
    EXPECT_FALSE(Running(CNTower::CoUpdateLoop));
    EXPECT_TRUE(Animator("Idle")->IsPlaying());
}

TEST_F(CNTowerTest, WithoutAPlaneTheWaveEndsAtOnceAndTheTowerIdles) {
    Aerivo::Flying::PlaneController::ResignCurrent(plane);
    Tap();
    UntilWaving();
    EXPECT_TRUE(audio->IsPlaying("Audio_Wave")) << "the wave did begin";
    EXPECT_TRUE(Animator("Idle")->IsPlaying()) << "and ended in the same frame";
    EXPECT_FALSE(Animator("Loop")->IsPlaying());
    Step();
    EXPECT_FALSE(Running(CNTower::CoUpdateLoop));
}

// Towers placed from a template are copies: they keep the authored distance and start idle with lookups of their own.
TEST_F(CNTowerTest, ACopyKeepsItsTurnOffDistanceAndStartsAfresh) {
    tower->SetTurnOffDistance(5);
    Tap();
    CNTower* copy = Engine::Object::Instantiate(tower->GetGameObject())->GetComponent<CNTower>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TurnOffDistance(), 5);
    EXPECT_FALSE(copy->CoroutineHelper()->IsRunningCoroutine(CNTower::CoUpdateHit));
    EXPECT_NE(copy->Multiplexer(), tower->Multiplexer()) << "its lookups find its own parts";
}

// A scoop whose own transform starts at the given scale (or, with `child`, whose child "Asset" is the scaled
// transform), and a multiplexer below it over "Idle" and the 0.4 s "Fade".
class IceCreamPlaneScoopTest : public Support::EngineTest {
protected:
    IceCreamPlaneScoop* MakeScoop(const Vector3& start, bool child = false) {
        GameObject* object = GameObject::Create("Scoop");
        GameObject* animation = GameObject::Create("Animation");
        animation->GetTransform()->SetParent(object->GetTransform(), false);
        AddAnimators(animation, {"Idle", "Fade"});
        animation->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        auto* scoop = object->AddComponent<IceCreamPlaneScoop>();
        Engine::Transform* scaled = object->GetTransform();
        if (child) {
            scaled = animation->GetTransform();
            scoop->SetAssetTransform(scaled);
        }
        scaled->SetLocalScale(start);
        return scoop;
    }
};

TEST_F(IceCreamPlaneScoopTest, TheScoopGrowsHoldsPointThreeSecondsFadesAndGoes) {
    const Engine::Ref<IceCreamPlaneScoop> scoop = MakeScoop({1, 1, 1});
    Engine::Transform* transform = scoop->GetTransform();
    const float start = Engine::Time::Time();
    Step();
    // Each frame a tenth of the way (6 x 1/60) to the full size.
    EXPECT_NEAR(transform->LocalScale().y, 1.1f, 1e-5f);
    EXPECT_NEAR(transform->LocalScale().z, 1.0f, 1e-5f);
    float previous = transform->LocalScale().y;
    while (transform->LocalScale() != scoop->ScaleUp() && Engine::Time::Time() - start < 2) {
        Step();
        EXPECT_GT(transform->LocalScale().y, previous);
        previous = transform->LocalScale().y;
    }
    // 0.9^n < 0.05 from the 29th frame, and the snap comes on the next.
    EXPECT_NEAR(Engine::Time::Time() - start, 30 / 60.0f, 1e-3f);

    PelkMesh::MeshAnimatorMultiplexer* mux = scoop->Multiplexer();
    const float full = Engine::Time::Time();
    while (!mux->GetAnimator("Fade")->IsPlaying() && Engine::Time::Time() - full < 1) {
        EXPECT_EQ(transform->LocalScale(), Vector3(2, 2, 1)) << "held at full size";
        Step();
    }
    EXPECT_NEAR(Engine::Time::Time() - full, 0.3f, 1.5f / 60) << "held for 0.3 s";

    Step(12); // most of the 0.4 s fade
    ASSERT_TRUE(scoop) << "still there while it fades";
    EXPECT_TRUE(mux->GetAnimator("Fade")->IsPlaying());
    Step(20);
    EXPECT_FALSE(scoop) << "gone once the fade has ended";
}

TEST_F(IceCreamPlaneScoopTest, AScoopAlreadyAtItsFullHeightSnapsToItsFullSizeOnItsFirstUpdate) {
    struct Case {
        const char* name;
        Vector3 start;
        bool child;
    };
    for (const Case& c : {Case{"just under the margin", {0.5f, 1.95f, 3}, false}, Case{"above", {4, 4, 4}, false},
                          Case{"the asset child", {1, 1.96f, 1}, true}}) {
        SCOPED_TRACE(c.name);
        IceCreamPlaneScoop* scoop = MakeScoop(c.start, c.child);
        Step();
        EXPECT_EQ(scoop->AssetTransform()->LocalScale(), Vector3(2, 2, 1));
        if (c.child) {
            EXPECT_EQ(scoop->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << "the scoop's own is kept";
        }
        Engine::Object::Destroy(scoop->GetGameObject());
    }
}

TEST_F(IceCreamPlaneScoopTest, WithoutAMultiplexerTheScoopGoesRightAfterItsHold) {
    GameObject* object = GameObject::Create("Scoop");
    const Engine::Ref<IceCreamPlaneScoop> scoop = object->AddComponent<IceCreamPlaneScoop>();
    object->GetTransform()->SetLocalScale({2, 2, 1});
    Step(17);
    EXPECT_TRUE(scoop);
    Step(3);
    EXPECT_FALSE(scoop);
}

} // namespace
