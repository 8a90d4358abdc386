/*
 * Checks how power-up sensors are picked up, by contact and by tap, and how they hide, wait and
 * come back. Pickups are counted from the call trace that the buff template's probe writes, so a
 * test sees whether a buff was really given and not only what the sensor says of itself. Times are
 * steered with StepTo on the game clock, and the waits count from the moment of the pickup. The
 * last fixture adds the spawner, which places one power-up at a time and the next one a while
 * after it is taken.
 */
#include "BuffTest.h"
#include "MeshTestSupport.h"
#include "StillPlane.h"
#include "TouchSteps.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/buffs/BalloonPowerupSensor.h"
#include "src/game/flying/buffs/GroupPowerupSpawner.h"
#include "src/game/flying/buffs/PaintPowerupSensor.h"
#include "src/game/flying/buffs/PowerupSensor.h"
#include "src/game/flying/trails/PaintTrail.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Aerivo::Flying;
using Buffs::BalloonPowerupSensor;
using Buffs::GroupPowerupSpawner;
using Buffs::PaintPowerupSensor;
using Buffs::PowerupSensor;
using BuffTest::Shared;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Claims every touch that reaches it, below the power-ups.
class LowerObserver : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    // A tap that a sensor claims does not get this far, so a count that stays the same means the
    // sensor took the tap.
    int claimed = 0;
    bool OnTouchBegan(PelkTouch::Touch&) override {
        ++claimed;
        return true;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

protected:
    void OnEnable() override { PelkTouch::TouchDispatcher::Instance()->Add(this, 10, true); }
    void OnDisable() override {
        // The dispatcher may be gone before this object is, and then there is nothing left to sign
        // off from.
        if (auto* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    }
};

// A 200 x 100 pixel screen under an orthographic flight camera at the origin (ten pixels per unit); a speed buff
// template that writes "speed.Start" and "speed.Refresh"; sensors with a 1 x 1 trigger box, a look and a "Collect"
// sound; a flyer (buffable, with a kinematic body and a box) that the test moves through them.
class PowerupTest : public ::BuffTest::BuffTest {
public:
    GameObject* buff = nullptr;
    GameObject* templates = nullptr;
    ::BuffTest::Target* flyer = nullptr;

    void SetUp() override {
        ::BuffTest::BuffTest::SetUp();
        // At ten pixels a unit the screen shows x from -10 to 10 and y from -5 to 5, so the spots
        // tapped in the tests are all on it.
        Engine::Screen::SetResolution(200, 100);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        cameraObject->AddComponent<CameraController>();
        buff = MakeTemplate("speed");
        AddProbe(buff, "speed", Buffs::BuffEffect::Speed);
        templates = GameObject::Create("Templates");
        // Inactive, so that what is built below it stays a mere template and does not take part in
        // contacts or taps.
        templates->SetActive(false);
        flyer = MakeTarget("flyer");
        // A kinematic body is not moved by forces or gravity, so the flyer touches a sensor only
        // when the test puts it there.
        flyer->GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        flyer->GetGameObject()->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        Away();
    }
    // Builds the sensor's object at `at`; `parent` holds it (a template holder) or not.
    template <class T> T* MakeSensor(float duration, Vector2 at = {}, Engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(std::string("Power-up ") + (parent ? "template" : ""));
        // The parent is set before the components are added, so a template is inactive from then
        // on and its sensor does not wake.
        if (parent) object->GetTransform()->SetParent(parent, false);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({1, 1});
        box->SetIsTrigger(true);
        GameObject* look = GameObject::Create("Look");
        look->GetTransform()->SetParent(object->GetTransform(), false);
        look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}, {0, 1, 2}));
        look->AddComponent<Engine::MeshRenderer>();
        object->AddComponent<PelkAudio::AudioSet>();
        GameObject* collect = GameObject::Create(PowerupSensor::SoundCollect);
        collect->GetTransform()->SetParent(object->GetTransform(), false);
        // The clip has 48000 samples at 48000 a second, so it lasts one second. A Pass takes about
        // 0.13 s, which leaves the sound still playing when a test asks for it.
        collect->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
            Engine::AudioClip::Create("chime", std::vector<float>(48000, 0.1f), 1, 48000));
        // Added last, so that the box, the look and the sound are there when the sensor wakes.
        T* sensor = object->AddComponent<T>();
        sensor->SetBuffPrefab(Shared(buff));
        sensor->SetDisableDuration(duration);
        return sensor;
    }
    void Away() { flyer->GetTransform()->SetPosition({-50, 0, 0}); }
    // The flyer enters the sensor at the origin and stays `seconds`, then leaves.
    void Pass(float seconds = 0.1f) {
        flyer->GetTransform()->SetPosition({0, 0, 0});
        StepTo(Engine::Time::Time() + seconds);
        // The two frames after leaving let the physics see that the contact is over; without them
        // the next Pass might not count as a new contact.
        Away();
        Step(2);
    }
    // A pickup starts the buff or, while it still runs, refreshes it, so both entries count. The
    // number is the total since the trace began, and tests compare it with a running sum.
    static int Pickups() {
        int count = 0;
        // Searching backwards from position 0 can match only at the very beginning, so this asks
        // whether the entry starts with the text.
        for (const std::string& entry : Support::CallTrace::Entries())
            if (entry.rfind("speed.Start", 0) == 0 || entry.rfind("speed.Refresh", 0) == 0) ++count;
        return count;
    }
    static bool Collecting(PowerupSensor* sensor) { return sensor->Audio()->IsPlaying(PowerupSensor::SoundCollect); }
    // A hidden sensor turns its renderer off, so the renderer is what gets asked, apart from the
    // sensor's own IsVisible.
    static bool LookShown(PowerupSensor* sensor) {
        return sensor->GetComponentInChildren<Engine::MeshRenderer>(true)->Enabled();
    }
    // A tap at the world point (pixels from the camera at the origin).
    void Tap(Vector2 world) {
        // The origin is the middle of the screen at (100, 50), and a unit is ten pixels: (5.3,
        // 0.3) becomes (153, 53).
        const Vector2 pixel{100 + world.x * 10, 50 + world.y * 10};
        Support::PlayTouches(Host(), {{1, 1, "began", pixel.x, pixel.y}, {2, 1, "ended", pixel.x, pixel.y}});
        Step(3);
    }
};

TEST_F(PowerupTest, ASensorGrowsInAndAfterAPickupIgnoresContactsShrinksAndComesBackWithItsWait) {
    PowerupSensor* sensor = MakeSensor<PowerupSensor>(3);
    // A size other than 1 tells growing to the sensor's own size from growing to 1. It is set
    // before the first frame, and the sensor keeps it as its StartScale.
    sensor->GetTransform()->SetLocalScale({2, 2, 1});
    Step();
    EXPECT_LT(sensor->Scale().x, 0.2f) << "it starts from nothing";
    EXPECT_EQ(sensor->StartScale(), Vector3(2, 2, 1));
    StepTo(10.0f);
    EXPECT_TRUE(sensor->IsVisible());
    EXPECT_TRUE(LookShown(sensor));
    EXPECT_NEAR(sensor->Scale().x, 2, 0.01);

    Pass();
    EXPECT_EQ(Pickups(), 1);
    EXPECT_TRUE(Collecting(sensor));
    // It was picked at about 10 s: ready again at about 13 s.
    const float ready = sensor->MinNextTriggerTime();
    EXPECT_NEAR(ready, 13.0f, 0.05f);
    StepTo(11.0f);
    EXPECT_FALSE(sensor->IsVisible()) << "shrunk away at once";
    EXPECT_FALSE(LookShown(sensor));
    EXPECT_EQ(sensor->Scale(), PowerupSensor::ZeroScale());
    StepTo(12.5f);
    // This contact lasts until about 12.63 s, well before 13 s. The ready time was read earlier,
    // so a refused contact that began the wait anew would fail the checks that follow.
    Pass();
    EXPECT_EQ(Pickups(), 1) << "not ready before 13 s";
    StepTo(ready - 0.05f);
    EXPECT_FALSE(sensor->IsVisible());
    StepTo(ready + 0.3f);
    EXPECT_TRUE(sensor->IsVisible()) << "growing back from 13 s";
    Pass();
    EXPECT_EQ(Pickups(), 2);
}

TEST_F(PowerupTest, WithoutAWaitEveryContactGivesTheBuffAndTheSensorStaysInSight) {
    // With a duration of 0 there is no wait, so the sensor neither hides nor refuses the next
    // contact.
    PowerupSensor* sensor = MakeSensor<PowerupSensor>(0);
    StepTo(2.0f);
    for (int pass = 1; pass <= 3; ++pass) {
        Pass();
        EXPECT_EQ(Pickups(), pass);
        EXPECT_TRUE(sensor->IsVisible());
    }
}

TEST_F(PowerupTest, OnlyTheContactsBeginPicksItUp) {
    // Without a wait the sensor could give the buff again in any frame, so one pickup in two
    // seconds shows that staying inside does not count.
    MakeSensor<PowerupSensor>(0);
    StepTo(2.0f);
    Pass(2.0f); // ready all along, and inside for two seconds
    EXPECT_EQ(Pickups(), 1);
    Pass();
    EXPECT_EQ(Pickups(), 2);
}

TEST_F(PowerupTest, AnUnbuffableContactOrTargetLeavesTheSensorReadyAndSilent) {
    PowerupSensor* sensor = MakeSensor<PowerupSensor>(3);
    StepTo(2.0f);
    // A target that is not flying refuses the buff. The sensor then plays no sound and begins no
    // wait, so the power-up is still there for the next one.
    flyer->flying = false;
    Pass();
    EXPECT_EQ(Pickups(), 0);
    EXPECT_FALSE(Collecting(sensor));
    EXPECT_TRUE(sensor->IsReady());
    EXPECT_TRUE(sensor->IsVisible());
    // No target at all is handled like a refusal, and the sensor stays ready.
    sensor->ApplyBuff(nullptr);
    EXPECT_TRUE(sensor->IsReady());
}

TEST_F(PowerupTest, ATapIsClaimedOnlyOnTheCollidersAndGivesTheBuffOnlyToAFlyingPlane) {
    auto* lower = GameObject::Create("Lower")->AddComponent<LowerObserver>();
    auto* plane = GameObject::Create("Plane")->AddComponent<FlyingTest::StillPlane>();
    plane->GetTransform()->SetPosition({-8, -3, 0});
    plane->SetState(PlaneControllerState::TaxiingToPassengers);
    // The box reaches from x 4.5 to 5.5 and from y -0.5 to 0.5, so (6, 0) misses it and (5.3, 0.3)
    // hits it. The plane stands far off at (-8, -3), so a pickup here comes from a tap and not
    // from a contact.
    PowerupSensor* sensor = MakeSensor<PowerupSensor>(3, {5, 0});
    StepTo(2.0f);

    Tap({6, 0}); // beside the box
    EXPECT_EQ(lower->claimed, 1);
    // Whether a tap is claimed depends on the spot and on the sensor being ready, and not on
    // whether the plane can take the buff.
    Tap({5.3f, 0.3f});
    EXPECT_EQ(lower->claimed, 1) << "claimed although the taxiing plane takes nothing";
    EXPECT_EQ(Pickups(), 0);
    EXPECT_FALSE(Collecting(sensor));
    EXPECT_TRUE(sensor->IsReady());

    plane->SetState(PlaneControllerState::Flying);
    Tap({5, 0});
    EXPECT_EQ(lower->claimed, 1);
    EXPECT_EQ(Pickups(), 1);
    EXPECT_TRUE(Collecting(sensor));
    EXPECT_FALSE(sensor->IsReady());
    Tap({5, 0});
    EXPECT_EQ(lower->claimed, 2) << "a sensor that is not ready lets the tap through";

    // Not tappable, or disabled: it hears no taps.
    StepTo(6.0f);
    // The pickup came a little after 2 s, so by 6 s the wait of 3 s is over and the sensor is
    // ready. Only being disabled can now make it let the tap through.
    sensor->SetEnabled(false);
    Tap({5, 0});
    EXPECT_EQ(lower->claimed, 3);
    // Cleared while the sensor is still disabled, so it comes back already untappable, and this
    // time the switch alone is tested.
    sensor->SetIsTappable(false);
    sensor->SetEnabled(true);
    Tap({5, 0});
    EXPECT_EQ(lower->claimed, 4);
    EXPECT_EQ(Pickups(), 1);
}

TEST_F(PowerupTest, PaintShowsANewColourAtEachReappearanceAndPaintsEvenWithoutABuff) {
    PaintPowerupSensor* sensor = MakeSensor<PaintPowerupSensor>(0.5f);
    EXPECT_EQ(sensor->Colours().size(), 5u);
    StepTo(1.0f);
    auto* look = sensor->GetComponentInChildren<Engine::MeshRenderer>();
    std::vector<Engine::Color> shown{sensor->CurrentColour()};
    // A wait of 0.5 s within a second leaves the sensor time to hide and grow back, so each round
    // ends with a new appearance.
    for (int round = 0; round < 12; ++round) {
        sensor->ApplyBuff(flyer);
        // The paint takes the colour that was in sight at the pickup, and not the one for the next
        // appearance.
        EXPECT_EQ(Trails::PaintTrail::Colour(), shown.back());
        StepTo(Engine::Time::Time() + 1.0f);
        ASSERT_TRUE(sensor->IsVisible());
        shown.push_back(sensor->CurrentColour());
        // With five colours, even and independent picks would go twelve rounds without a repeat
        // only about 7 times in 100 (0.8 to the power of 12), so a lost rule against repeats would
        // seldom slip through.
        EXPECT_NE(shown[shown.size() - 2], shown.back()) << "round " << round;
        // The colour has to reach the renderer as well; the sensor's own value would not show on
        // the screen.
        EXPECT_EQ(look->PropertyBlock().GetColor(PaintPowerupSensor::ColorProperty), shown.back());
    }
    for (const Engine::Color& colour : shown)
        EXPECT_NE(std::find(sensor->Colours().begin(), sensor->Colours().end(), colour), sensor->Colours().end());

    // Nothing to buff: the paint colour changes all the same.
    Trails::PaintTrail::SetColour(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    flyer->flying = false;
    // The grey set above has to be replaced although this target refuses the buff, so the paint
    // colour must not depend on the buff being given.
    sensor->ApplyBuff(flyer);
    EXPECT_EQ(Trails::PaintTrail::Colour(), sensor->CurrentColour());
    sensor->ApplyBuff(nullptr);
    EXPECT_EQ(Trails::PaintTrail::Colour(), sensor->CurrentColour());
}

TEST_F(PowerupTest, ABalloonKeepsItsSizePlaysItsHitAndItsNewDropletsFlyWithThePlane) {
    auto* plane = GameObject::Create("Plane")->AddComponent<FlyingTest::StillPlane>();
    plane->GetTransform()->SetPosition({-8, -3, 0});
    // A plane whose flight is held still takes the buff from a tap. Its velocity is set because
    // the new droplets have to take it on.
    plane->SetState(PlaneControllerState::FlightDisabled);
    plane->SetVelocity({5, 2});
    BalloonPowerupSensor* balloon = MakeSensor<BalloonPowerupSensor>(3);
    // The animations are put under the balloon before the multiplexer is added. There are two, so
    // that the change to the hit can be told from just playing the only one.
    for (const char* name : {"Idle", BalloonPowerupSensor::AnimationHit}) {
        MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10, name), name);
        rig.object->GetTransform()->SetParent(balloon->GetTransform(), false);
    }
    balloon->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    GameObject* splashObject = GameObject::Create("Splash");
    splashObject->GetTransform()->SetParent(balloon->GetTransform(), false);
    splashObject->SetActive(false); // set up before it wakes
    auto* splash = splashObject->AddComponent<Engine::ParticleSystem>();
    splash->Main().playOnAwake = false;
    splash->Main().loop = false;
    splash->Main().duration = 0.5f;
    // With no speed of their own, droplets can get a velocity only from the plane. The rate of 0
    // leaves just the burst of 4 and the 2 emitted by hand, and a life of 3 s keeps those two in
    // the air until the tap after 2 s.
    splash->Main().startSpeed = 0;
    splash->Main().startLifetime = 3;
    splash->Emission().rateOverTime = 0;
    splash->Emission().bursts = {Engine::ParticleSystemBurst{0.0f, 4, 1, 0.01f}};
    splashObject->SetActive(true);
    splash->Emit(2); // droplets from before, which keep their own velocity
    StepTo(2.0f);
    const Vector3 size = balloon->Scale();

    Tap({0, 0});
    EXPECT_EQ(Pickups(), 1);
    EXPECT_TRUE(Collecting(balloon));
    PelkMesh::MeshAnimatorMultiplexer* mux = balloon->AnimationMux();
    ASSERT_NE(balloon->CurrentAnimator(), nullptr);
    EXPECT_EQ(balloon->CurrentAnimator(), mux->GetAnimator(BalloonPowerupSensor::AnimationHit));
    EXPECT_EQ(mux->Animator(), balloon->CurrentAnimator());
    std::vector<Engine::Particle> particles;
    // Two early droplets and a burst of 4 make 6, with the older ones first. The plane's (5, 2)
    // goes only to those the pickup added.
    ASSERT_EQ(splash->GetParticles(particles), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(particles[static_cast<size_t>(i)].velocity, i < 2 ? Vector3() : Vector3(5, 2, 0)) << i;

    StepTo(3.0f);
    EXPECT_NEAR(balloon->Scale().x, size.x, 0.01f) << "it never shrinks";
    EXPECT_NEAR(balloon->Scale().x, balloon->StartScale().x, 0.01f);
    EXPECT_TRUE(balloon->IsVisible());
    EXPECT_FALSE(balloon->IsReady());
    // The tap came a little after 2 s, so the wait of 3 s is over by 5.2 s.
    StepTo(5.2f);
    EXPECT_TRUE(balloon->IsReady());
}

// --- the group spawner --------------------------------------------------------------------------------------------

class GroupSpawnerTest : public PowerupTest {
public:
    GroupPowerupSpawner* MakeSpawner(std::vector<Engine::Asset<GameObject>> prefabs) {
        GameObject* object = GameObject::Create("Spawner");
        // Away from the origin, so that a power-up placed on the spawner can be told from one left
        // at its template's (0, 0).
        object->GetTransform()->SetPosition({7, 3, 0});
        auto* spawner = object->AddComponent<GroupPowerupSpawner>();
        spawner->SetPowerupSensorPrefabs(std::move(prefabs));
        return spawner;
    }
    Engine::Asset<GameObject> SensorTemplate() {
        // The wait of 3 s is there to be replaced: the spawner gives its copy a duration of -1,
        // and the template is used only for copying.
        return Shared(MakeSensor<PowerupSensor>(3, {}, templates->GetTransform())->GetGameObject());
    }
    // A template without a sensor, for the spawner to skip.
    Engine::Asset<GameObject> Plain(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(templates->GetTransform(), false);
        return Shared(object);
    }
};

TEST_F(GroupSpawnerTest, PlacesAPowerUpAtStartAndTheNextOneTheWaitAfterAPickup) {
    GameObject* group = MakeTemplate("group");
    GroupPowerupSpawner* spawner = MakeSpawner({SensorTemplate(), SensorTemplate()});
    // Set before the first frame, because in that frame the spawner places a power-up and hands
    // the group on to it.
    spawner->SetBuffGroupPrefab(Shared(group));
    Step();
    GameObject* first = spawner->SpawnedPowerup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform()->Parent(), spawner->GetTransform());
    EXPECT_EQ(first->GetTransform()->Position(), Vector3(7, 3, 0));
    auto* sensor = first->GetComponent<PowerupSensor>();
    EXPECT_EQ(sensor->DisableDuration(), -1.0f) << "destroyed on pickup";
    EXPECT_EQ(sensor->BuffGroupPrefab().get(), group);

    StepTo(30.0f);
    EXPECT_EQ(spawner->SpawnedPowerup(), first);
    // The power-up lay there for 30 s without being replaced, so the spawner's wait of ten seconds
    // begins with the pickup. Counted from 30 s, there is none yet at 39.9 s and one at 40.1 s.
    sensor->ApplyBuff(flyer);
    Step();
    EXPECT_EQ(spawner->SpawnedPowerup(), nullptr);
    StepTo(39.9f);
    EXPECT_EQ(spawner->SpawnedPowerup(), nullptr);
    StepTo(40.1f);
    ASSERT_NE(spawner->SpawnedPowerup(), nullptr);
    EXPECT_EQ(spawner->SpawnedPowerup()->GetTransform()->Position(), Vector3(7, 3, 0));
}

TEST_F(GroupSpawnerTest, SkipsTemplatesWithoutASensorWithAWarningAndAnEmptyListPlacesNothing) {
    GroupPowerupSpawner* spawner = MakeSpawner({Plain("Cloud"), SensorTemplate()});
    GroupPowerupSpawner* empty = MakeSpawner({});
    // The spawner tries one template a frame: Cloud is made and dropped in one, and a later frame
    // takes the sensor. Four frames leave room for that and for the dropped object to be
    // destroyed.
    Step(4);
    EXPECT_GE(CountLogs(Engine::LogType::Warning, "Cloud"), 1u);
    ASSERT_NE(spawner->SpawnedPowerup(), nullptr) << "the next frame took the next template";
    EXPECT_NE(spawner->SpawnedPowerup()->GetComponent<PowerupSensor>(), nullptr);
    EXPECT_EQ(GameObject::Find("Cloud(Clone)"), nullptr) << "the skipped object is gone";
    EXPECT_EQ(empty->SpawnedPowerup(), nullptr);
    EXPECT_EQ(empty->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
