/*
 * Builds a plane with trails, a gun and engine sounds, puts it in the air and checks how throttle,
 * buffs, velocity and flight state change what it attaches, shoots and plays. SetUp makes the
 * camera and the bullet template. MakePlane must come before Fly, Press and the other helpers that
 * read the plane, and Fly leaves it flying with the throttle off. Rev spacing, fire rate and
 * bullet life run on engine time, so the tests step to chosen moments relative to a recorded
 * stamp.
 */
#include "BuffTest.h"
#include "TouchSteps.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/Bullet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/trails/BasicTrail.h"
#include "src/utils/GameObjectPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Aerivo::Flying;
using BuffTest::Shared;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A plane under a spawner with a 1 x 1 look and collider, a trail point behind it and a muzzle ahead of it, default
// trails (throttle-on priority 5, throttle-off priority 0), a bullet template and the engine sounds; a 200 x 100 pixel
// screen under an orthographic flight camera (ten pixels per unit) that the test points at the plane.
class PlaneWeaponTest : public ::BuffTest::BuffTest {
public:
    Engine::Camera* camera = nullptr;
    // Both plane and audio stay null until MakePlane runs; the camera and the templates are ready
    // after SetUp.
    PlaneController* plane = nullptr;
    PelkAudio::AudioSet* audio = nullptr;
    GameObject* templates = nullptr;
    GameObject* bulletTemplate = nullptr;

    void SetUp() override {
        ::BuffTest::BuffTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 20, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        cameraObject->AddComponent<CameraController>();
        // Bullet templates wait under an inactive holder, so that they do not live out their own life.
        templates = GameObject::Create("Templates");
        templates->SetActive(false);
        bulletTemplate = GameObject::Create("Bullet");
        bulletTemplate->GetTransform()->SetParent(templates->GetTransform(), false);
        bulletTemplate->AddComponent<Bullet>();
        // Without gravity a bullet keeps the velocity it was fired with, so a test can compare it
        // exactly.
        bulletTemplate->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    }

    // A trail template of the given kind: a basic trail that shows with the throttle on or off.
    GameObject* TrailTemplate(const std::string& name, int priority, bool on, bool off) {
        GameObject* object = GameObject::Create(name);
        // Unlike the bullet template, this object stays active in the scene, so it is parked far
        // from where the plane flies.
        object->GetTransform()->SetPosition({-1000, 1000, 0});
        auto* trail = object->AddComponent<Trails::BasicTrail>();
        // Five seconds is long enough for a test to find the trail still in its Detached state a
        // few frames after the swap.
        trail->SetDetachDuration(5);
        trail->m_TrailConfig.SetPriorty(priority);
        trail->m_TrailConfig.IsActiveWhenThrottleOn = on;
        trail->m_TrailConfig.IsActiveWhenThrottleOff = off;
        return object;
    }
    // The object's name is the name by which the tests ask the audio set for the sound.
    void AddSound(const char* name, bool loop) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(audio->GetTransform(), false);
        auto* element = object->AddComponent<PelkAudio::AudioSetElement>();
        // 4800 samples at 48000 a second make a clip of 0.1 s. The non-looping Rev therefore has
        // to be checked within a few frames of its start.
        element->SetAudioClip(Engine::AudioClip::Create(name, std::vector<float>(4800, 0.1f), 1, 48000));
        element->SetLoop(loop);
    }
    // The flags leave out the bullet template or both default trails, for tests of a plane that
    // lacks them.
    PlaneController* MakePlane(bool withBullet = true, bool withTrails = true) {
        Engine::Transform* spawner = GameObject::Create("Spawner")->GetTransform();
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetParent(spawner, false);
        object->GetTransform()->SetPosition({0, 20, 0});
        plane = object->AddComponent<PlaneController>();
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        GameObject* look = GameObject::Create("Look");
        look->GetTransform()->SetParent(object->GetTransform(), false);
        look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Create(
            {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 1, 2, 0, 2, 3}));
        look->AddComponent<Engine::MeshRenderer>();
        plane->SetVisualsTransform(look->GetTransform());
        Engine::Transform* point = GameObject::Create("TrailPoint")->GetTransform();
        point->SetParent(object->GetTransform(), false);
        // The z of 0.5 matters: with a z of 0, mirroring the point for a rolled plane could not be
        // seen.
        point->SetLocalPosition({-1, 0, 0.5f});
        plane->SetTrailAttachTransform(point);
        Engine::Transform* muzzle = GameObject::Create("Muzzle")->GetTransform();
        muzzle->SetParent(object->GetTransform(), false);
        muzzle->SetLocalPosition({1, 0, 0});
        plane->SetBulletSpawnPosition(muzzle);
        if (withTrails) {
            // The priorities 5 and 0 are the bar for the trail buffs: one of priority 3 can
            // replace the throttle-off trail but not the throttle-on one. The templates have to be
            // set before the step below, which makes the pools.
            plane->SetDefaultActiveTrailPrefab(Shared(TrailTemplate("On", 5, true, false)));
            plane->SetDefaultInactiveTrailPrefab(Shared(TrailTemplate("Off", 0, false, true)));
        }
        if (withBullet) plane->SetBulletPrefab(Shared(bulletTemplate));
        // Has to exist before the AddSound calls, which hang their objects under its transform.
        audio = object->AddComponent<PelkAudio::AudioSet>();
        for (const char* loop : {"Idle", "Gas", "Dive"})
            AddSound(loop, true);
        AddSound("Rev", false);
        Step(); // started: pools made, on the runway
        return plane;
    }
    // Take-off and then flight without a finger: the throttle goes on and off again.
    void Fly() {
        // Entering TakingOff plays a rev and stamps its time, which the rev tests rely on. The
        // position is then put back to y 20, so that each flight begins at the same height.
        plane->SetState(PlaneControllerState::TakingOff);
        plane->GetTransform()->SetPosition({0, 20, 0});
        plane->SetFlightCeiling(plane->MaxAltitude());
        plane->SetState(PlaneControllerState::Flying);
    }
    Vector2 Pixel(Vector2 world) const {
        const Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // A "began" turns the throttle on and an "ended" turns it off, by way of the input code rather
    // than SetIsThrottleOn.
    void Press(const std::string& phase) {
        // The camera is moved before the pixel is worked out, since the conversion depends on it.
        // With the camera right over the plane, the touch falls in the middle of the 200 x 100
        // screen, at (100, 50).
        camera->GetTransform()->SetPosition({plane->Position().x, plane->Position().y, -10});
        const Vector2 at = Pixel(plane->Position());
        Support::PlayTouches(Host(), {{1, 1, phase.c_str(), at.x, at.y}});
        Step(2);
    }
    // The trail's kind by what it shows for.
    std::string TrailKind() {
        Trails::IPlaneTrail* trail = plane->CurrentPlaneTrail();
        if (!trail) return "none";
        // The source buff is asked about before the throttle flags; otherwise a buff's trail that
        // shows under throttle would be reported as the default "on".
        if (trail->TrailSourceBuff()) return "buff";
        return trail->Config().IsActiveWhenThrottleOn ? "on" : "off";
    }
    // A trail buff whose trail shows for the given throttle states.
    GameObject* TrailBuff(const std::string& name, int buffPriority, int trailPriority, bool on, bool off) {
        // The buff's priority, not the trail's, is weighed against the attached trail: a buff of 1
        // with a trail of 9 does not replace the default trail of 5.
        GameObject* prefab = MakeTemplate(name, buffPriority);
        ::BuffTest::ProbeEffect* effect = AddProbe(prefab, name, Buffs::BuffEffect::Trail);
        effect->hasTrail = true;
        effect->trail.Prefab = Shared(TrailTemplate(name + " trail", trailPriority, on, off));
        effect->trail.SetPriorty(trailPriority);
        effect->trail.IsActiveWhenThrottleOn = on;
        effect->trail.IsActiveWhenThrottleOff = off;
        return prefab;
    }
    // Null for a plane made without a bullet template.
    PelkUtils::GameObjectPool* Bullets() { return plane->BulletPool(); }
};

// --- the throttle and the trails --------------------------------------------------------------------------------

TEST_F(PlaneWeaponTest, AFingerDownSwapsTheThrottleOffTrailAndRevsAtMostOnceASecond) {
    MakePlane();
    // Taking off at 1.5 s puts the take-off's rev stamp above the 1.0 checked below.
    StepTo(1.5f);
    Fly();
    ASSERT_EQ(TrailKind(), "off");
    auto* offTrail = dynamic_cast<Trails::BasicTrail*>(plane->CurrentPlaneTrail());
    ASSERT_NE(offTrail, nullptr);
    EXPECT_EQ(offTrail->GetTransform()->Parent(), plane->TrailAttachTransform());
    const float revAtTakeOff = plane->LastRevAudioPlayTime();
    EXPECT_GT(revAtTakeOff, 1.0f) << "the take-off revved";

    // More than a second after the take-off's rev, so the finger is free to rev again.
    StepTo(3.0f);
    Press("began");
    ASSERT_TRUE(plane->IsThrottleOn());
    EXPECT_EQ(TrailKind(), "on");
    EXPECT_EQ(offTrail->State(), Trails::BasicTrailState::Detached);
    EXPECT_EQ(offTrail->GetTransform()->Parent(), plane->DefaultThrottleOnTrailPool()->GetTransform());
    const float rev = plane->LastRevAudioPlayTime();
    EXPECT_GT(rev, revAtTakeOff);
    EXPECT_TRUE(audio->IsPlaying("Rev"));
    EXPECT_NE(plane->GasAudioPlayer(), nullptr);

    // Off and on again within the second: no second rev, the idle loop comes and goes.
    Press("ended");
    EXPECT_EQ(TrailKind(), "off");
    EXPECT_EQ(plane->GasAudioPlayer(), nullptr);
    EXPECT_TRUE(audio->IsPlaying("Idle"));
    Press("began");
    // An unchanged stamp shows that the gas loop started again without a rev.
    EXPECT_EQ(plane->LastRevAudioPlayTime(), rev);
    EXPECT_NE(plane->GasAudioPlayer(), nullptr);
    Press("ended");
    // 1.1 s after the last rev, just past the one-second spacing, the same press revs again.
    StepTo(rev + 1.1f);
    Press("began");
    EXPECT_GT(plane->LastRevAudioPlayTime(), rev);
}

TEST_F(PlaneWeaponTest, TrailBuffsReplaceByPriorityAndTheNextTrailFollowsTheirEnd) {
    MakePlane();
    Fly();
    // Sets the throttle without a touch, so that a trail of priority 5 is attached before the
    // buffs come.
    plane->SetIsThrottleOn(true);
    ASSERT_EQ(TrailKind(), "on");
    Trails::IPlaneTrail* onTrail = plane->CurrentPlaneTrail();

    // Below the attached trail's priority 5: the trail stays.
    Buffs::IBuff* low = Apply(plane, TrailBuff("low", 1, 9, true, true));
    EXPECT_EQ(plane->CurrentPlaneTrail(), onTrail);
    // A buff of priority 7 replaces it with its own trail; its refresh keeps that trail.
    Buffs::IBuff* high = Apply(plane, TrailBuff("high", 7, 9, true, true));
    ASSERT_EQ(TrailKind(), "buff");
    Trails::IPlaneTrail* highTrail = plane->CurrentPlaneTrail();
    EXPECT_EQ(highTrail->TrailSourceBuff(), high);
    EXPECT_EQ(highTrail->Transform()->Position(), plane->TrailAttachTransform()->Position());
    plane->OnBuffRefresh(high);
    EXPECT_EQ(plane->CurrentPlaneTrail(), highTrail);
    // A buff that did not make the attached trail ends: nothing changes.
    Controller()->RemoveBuff(low, plane);
    EXPECT_EQ(plane->CurrentPlaneTrail(), highTrail);
    // Its source ends: the default trail comes back at once.
    Controller()->RemoveBuff(high, plane);
    EXPECT_EQ(TrailKind(), "on");
}

TEST_F(PlaneWeaponTest, TrailBuffsThatDoNotShowForTheThrottleAreIgnoredAtStartAndEnd) {
    MakePlane();
    Fly();
    ASSERT_EQ(TrailKind(), "off");
    // Shown only with the throttle off: it replaces the default off trail now.
    Buffs::IBuff* offOnly = Apply(plane, TrailBuff("offOnly", 3, 3, false, true));
    ASSERT_EQ(TrailKind(), "buff");
    plane->SetIsThrottleOn(true);
    ASSERT_EQ(TrailKind(), "on") << "its trail does not show under throttle";
    Trails::IPlaneTrail* onTrail = plane->CurrentPlaneTrail();
    // Under throttle it ends unnoticed, and another off-only buff starts unnoticed.
    Controller()->RemoveBuff(offOnly, plane);
    EXPECT_EQ(plane->CurrentPlaneTrail(), onTrail);
    // Priority 9 would beat the attached trail's 5, so only the throttle setting can keep this
    // buff out.
    Apply(plane, TrailBuff("offOnly2", 9, 9, false, true));
    EXPECT_EQ(plane->CurrentPlaneTrail(), onTrail);
}

TEST_F(PlaneWeaponTest, ATrailBuffSpentByItsOwnAttachLeavesOneTrailAttached) {
    MakePlane();
    Fly();
    plane->SetIsThrottleOn(true);
    GameObject* once = TrailBuff("once", 7, 9, true, false);
    // The life is set on the template before Apply, so the applied buff starts with a single use,
    // and attaching its trail spends it.
    once->GetComponent<::BuffTest::ProbeEffect>()->Life().SetMode(Buffs::BuffLifeMode::Usage);
    once->GetComponent<::BuffTest::ProbeEffect>()->Life().SetValue(1);
    Apply(plane, once);
    // The attach paid its only use and ended the buff; its trail is the one on the plane, and no default trail was
    // left behind at the attach point.
    ASSERT_NE(plane->CurrentPlaneTrail(), nullptr);
    int attached = 0;
    // Counts the trails under the attach point itself, because CurrentPlaneTrail gives just one
    // and would not reveal a second trail left there.
    for (Engine::Transform* child : plane->TrailAttachTransform()->Children())
        if (child->GetGameObject()->GetComponent<Trails::BasicTrail>()) ++attached;
    EXPECT_EQ(attached, 1);
    // With the buff gone, a refresh has only the default trail to choose.
    plane->RefreshTrail();
    EXPECT_EQ(TrailKind(), "on");
}

TEST_F(PlaneWeaponTest, WithoutDefaultTemplatesNoTrailAttaches) {
    MakePlane(true, false);
    Fly();
    // Both throttle states are tried because each has a default template of its own.
    plane->SetIsThrottleOn(true);
    EXPECT_EQ(TrailKind(), "none");
    plane->SetIsThrottleOn(false);
    EXPECT_EQ(TrailKind(), "none");
}

TEST_F(PlaneWeaponTest, TheTrailPointIsMirroredInZWhileTheLooksAreRolled) {
    MakePlane();
    const Vector3 base = plane->BaseTrailAttachOffset();
    EXPECT_EQ(base, Vector3(-1, 0, 0.5f));
    // Half a turn about x puts the plane upside down, so the trail point's z goes from 0.5 to -0.5
    // while x and y stay as they are.
    plane->VisualsTransform()->SetLocalEulerAngles({180, 0, 0});
    Step();
    EXPECT_EQ(plane->TrailAttachTransform()->LocalPosition(), Vector3(-1, 0, -0.5f));
    plane->VisualsTransform()->SetLocalEulerAngles({0, 0, 0});
    Step();
    // The point comes back to the stored base offset exactly, so rolling back and forth does not
    // make it drift.
    EXPECT_EQ(plane->TrailAttachTransform()->LocalPosition(), base);
}

// --- the weapon -------------------------------------------------------------------------------------------------

TEST_F(PlaneWeaponTest, FireIsRateLimitedAimsAlongTheMuzzleAndReturnsBulletsToThePool) {
    MakePlane();
    Fly();
    // With flight held, the velocity set by hand is still there when the shot is fired at 1.0 s.
    plane->DisableFlight();
    plane->SetVelocity({2, 1});
    // The muzzle is tilted away from the direction of travel to tell the two apart: the bullet
    // faces along the muzzle, while its velocity follows the plane's, (2, 1) times 6 = (12, 6).
    plane->BulletSpawnPosition()->SetLocalEulerAngles({0, 0, 30});
    StepTo(1.0f);
    plane->Fire();
    ASSERT_EQ(Bullets()->ActiveCount(), 1);
    Engine::Transform* bullet = Bullets()->GetActiveAt(0);
    const float fired = plane->LastFireTime();
    EXPECT_EQ(fired, Engine::Time::Time());
    EXPECT_NEAR(bullet->Position().x, plane->BulletSpawnPosition()->Position().x, 1e-4);
    // For two unit vectors a dot product of 1 means the same direction.
    EXPECT_NEAR(Vector3::Dot(bullet->Right(), plane->BulletSpawnPosition()->Right()), 1.0f, 1e-4);
    EXPECT_EQ(bullet->GetGameObject()->GetComponent<Engine::Rigidbody2D>()->Velocity(), Vector2(12, 6))
        << "the plane's velocity times the bullet speed 5 plus 1";

    // Faster than three a second fires nothing and keeps the stamp.
    StepTo(fired + 0.3f);
    plane->Fire();
    EXPECT_EQ(Bullets()->ActiveCount(), 1);
    EXPECT_EQ(plane->LastFireTime(), fired);
    // Three shots a second is one every 0.333 s, so 0.34 s after the first shot is just enough
    // where 0.3 s was not.
    StepTo(fired + 0.34f);
    plane->Fire();
    EXPECT_EQ(Bullets()->ActiveCount(), 2);

    // 1.5 s after it was fired the first bullet is back in the pool; it is fired again later.
    StepTo(fired + 1.45f);
    EXPECT_EQ(Bullets()->ActiveCount(), 2);
    StepTo(fired + 1.55f);
    // The one left is the second bullet, fired about 0.34 s after the first and so due back at
    // about 1.84 s.
    EXPECT_EQ(Bullets()->ActiveCount(), 1);
    EXPECT_EQ(bullet->Parent(), Bullets()->InactivePool());
    plane->Fire();
    EXPECT_EQ(bullet->Parent(), Bullets()->GetTransform()) << "the pool hands the returned bullet out again";
}

TEST_F(PlaneWeaponTest, WithoutABulletTemplateOrAmmunitionNothingFires) {
    MakePlane(false);
    Fly();
    // Two seconds in, the rate limit cannot be what holds the shot back, and a stamp taken by
    // mistake would differ from 0.
    StepTo(2.0f);
    plane->Fire();
    EXPECT_EQ(plane->BulletPool(), nullptr);
    EXPECT_EQ(plane->LastFireTime(), 0.0f) << "no shot, no stamp";
    EXPECT_EQ(Engine::GameObject::Find("Bullet(Clone)"), nullptr);
}

TEST_F(PlaneWeaponTest, AWeaponBuffOfFiveUsesFiresFiveOfItsShotsThenTheDefaultBullet) {
    MakePlane();
    Fly();
    GameObject* ammo = GameObject::Create("Ammo");
    // Kept under the inactive holder like the default bullet, so the template does not run out its
    // own life during the test.
    ammo->GetTransform()->SetParent(templates->GetTransform(), false);
    ammo->AddComponent<Bullet>();
    GameObject* weapon = MakeTemplate("weapon");
    ::BuffTest::ProbeEffect* effect = AddProbe(weapon, "weapon", Buffs::BuffEffect::Weapon);
    // The weapon's own ammunition takes the place of the plane's bullet for as long as the buff
    // lives.
    effect->ammo = Shared(ammo);
    effect->Life().SetMode(Buffs::BuffLifeMode::Usage);
    effect->Life().SetValue(5);
    Buffs::IBuff* buff = Apply(plane, weapon);
    ASSERT_NE(buff, nullptr);

    std::vector<Bullet*> shots;
    // The fifth shot still uses the buff, and that use ends it, so "used" holds up to 5 but
    // "alive" only up to 4. The sixth falls back to the default bullet.
    for (int shot = 1; shot <= 6; ++shot) {
        // Half a second is longer than the 0.333 s between shots, so the rate limit turns none of
        // them away.
        StepTo(Engine::Time::Time() + 0.5f);
        // Emptied just before the shot, so the trace holds the calls of this shot alone.
        Support::CallTrace::Clear();
        plane->Fire();
        const std::vector<std::string> trace = Support::CallTrace::Take();
        const bool used = std::find(trace.begin(), trace.end(), "weapon.Use") != trace.end();
        EXPECT_EQ(used, shot <= 5) << "shot " << shot;
        EXPECT_EQ(Alive(buff, plane), shot < 5) << "shot " << shot;
    }
    EXPECT_EQ(Bullets()->ActiveCount(), 1) << "only the sixth came from the pool";
    // The buff's shots are not pooled: each goes when its life ends.
    StepTo(Engine::Time::Time() + 2.0f);
    EXPECT_EQ(Bullets()->ActiveCount(), 0);
    EXPECT_EQ(GameObject::Find("Ammo(Clone)"), nullptr);
}

// --- engine sounds ----------------------------------------------------------------------------------------------

TEST_F(PlaneWeaponTest, TheGasPitchFollowsTiltAndSpeedWithinItsRange) {
    MakePlane();
    Fly();
    // The hold comes before the throttle, because DisableFlight silences a running engine and the
    // other order would leave no gas loop to measure.
    plane->DisableFlight();
    plane->SetIsThrottleOn(true); // the target speed is the base flight speed, 5
    ASSERT_NE(plane->GasAudioPlayer(), nullptr);
    struct Case {
        float rotation;
        Vector2 velocity;
        float pitch;
    };
    // The rows fit speed / 5 minus 0.2 times the sine of the rotation, kept within 0.8 to 1.2. At
    // -30 degrees and speed 5 that is 1 + 0.1 = 1.1; level at 5.5 it is 5.5 / 5 = 1.1; a dive at
    // speed 20 would give 4.2 and stops at 1.2.
    for (const Case& c : std::vector<Case>{{0, {5, 0}, 1.0f},
                                           {90, {0, 5}, 0.8f},
                                           {-90, {0, -5}, 1.2f},
                                           {-30, {4.33f, -2.5f}, 1.1f},
                                           {0, {5.5f, 0}, 1.1f},
                                           {-90, {0, -20}, 1.2f},
                                           {30, {2, 1}, 0.8f},
                                           {0, {6, 0}, 1.2f},
                                           {0, {4, 0}, 0.8f}}) {
        plane->SetRotation(c.rotation);
        plane->SetVelocity(c.velocity);
        // The pitch is brought up to date during a frame, so the new rotation and velocity need a
        // step before they can be heard.
        Step();
        EXPECT_NEAR(plane->GasAudioPlayer()->Source()->Pitch(), c.pitch, 1e-3)
            << "rotation " << c.rotation << " speed " << c.velocity.Magnitude();
    }
}

TEST_F(PlaneWeaponTest, TheEngineIdlesWhileTaxiingAndAfterAHoldPullsOnTheWayDownAndRevsOnTouchDown) {
    MakePlane();
    plane->TaxiTo(5);
    EXPECT_TRUE(audio->IsPlaying("Idle")) << "taxiing to the passengers";
    EXPECT_EQ(plane->GasAudioPlayer(), nullptr);

    Fly();
    // The throttle is on when the hold begins, yet the engine comes back idling after it: the hold
    // does not remember the gas loop.
    plane->SetIsThrottleOn(true);
    plane->DisableFlight();
    ASSERT_FALSE(audio->IsPlaying("Idle") || audio->IsPlaying("Gas")) << "a hold silences the engine";
    plane->EnableFlight();
    EXPECT_TRUE(audio->IsPlaying("Idle")) << "released from the hold";
    EXPECT_EQ(plane->GasAudioPlayer(), nullptr);

    const float rev = plane->LastRevAudioPlayTime();
    // Waits past the one-second rev spacing, so that a landing without a rev is the plane's choice
    // and not the limit at work, and the touch-down is free to rev.
    StepTo(rev + 1.5f);
    plane->SetState(PlaneControllerState::Landing);
    EXPECT_NE(plane->GasAudioPlayer(), nullptr) << "landing pulls on the gas loop";
    EXPECT_EQ(plane->LastRevAudioPlayTime(), rev) << "without a rev";

    plane->SetState(PlaneControllerState::TaxiingToAirport);
    EXPECT_GT(plane->LastRevAudioPlayTime(), rev) << "touch-down revs";
    EXPECT_TRUE(audio->IsPlaying("Rev"));
    EXPECT_EQ(plane->GasAudioPlayer(), nullptr) << "and settles into the idle loop";
    EXPECT_TRUE(audio->IsPlaying("Idle"));
}

TEST_F(PlaneWeaponTest, TheDiveSoundNeedsAFastSteepHighDiveAndFadesOnlyPastTheLowerThresholds) {
    MakePlane();
    Fly();
    plane->DisableFlight(); // active flight speed 10: starts above speed 15 and a descent of 10.5
    struct Case {
        const char* what;
        float altitude;
        Vector2 velocity;
        bool diving;
    };
    // The rows run in order on one plane, and each starts from the dive state the last one left.
    // That is why a descent of 14 counts as a dive after the one at 20, but not after the row at
    // 13.4 has ended it. The shallow row has speed 18.9, above 15, but a descent of only 10, below
    // 10.5. Once diving, a descent of 9.5 keeps the sound and 9 ends it, even at speed 21.9.
    for (const Case& c : std::vector<Case>{{"too low", 12, {0, -20}, false},
                                           {"too slow", 50, {0, -14.9f}, false},
                                           {"too shallow", 50, {16, -10}, false},
                                           {"a steep fast dive", 50, {0, -20}, true},
                                           {"between the thresholds", 50, {0, -14}, true},
                                           {"a gentler descent still fast", 50, {14, -9.5f}, true},
                                           {"slowed below 13.5", 50, {0, -13.4f}, false},
                                           {"between the thresholds again", 50, {0, -14}, false},
                                           {"a dive again", 20, {0, -16}, true},
                                           {"the descent eases", 20, {20, -9}, false}}) {
        plane->SetAltitude(c.altitude);
        plane->SetVelocity(c.velocity);
        Step();
        EXPECT_EQ(plane->DiveAudioPlayer() != nullptr, c.diving) << c.what;
    }
    // The plane lets go of its dive player as soon as the dive ends, while the sound itself plays
    // on through its fade.
    EXPECT_TRUE(audio->IsPlaying("Dive")) << "the last one fades out";
}

TEST_F(PlaneWeaponTest, AGasLoopStoppedOutrightIsForgottenSoTheNextThrottleStartsItAgain) {
    MakePlane();
    Fly();
    plane->SetIsThrottleOn(true);
    ASSERT_NE(plane->GasAudioPlayer(), nullptr);
    // Put down with the throttle still on: the loop stops outright.
    plane->SetIsFlying(false);
    EXPECT_FALSE(audio->IsPlaying("Gas"));
    EXPECT_EQ(plane->GasAudioPlayer(), nullptr);
    Step(2);
    plane->SetIsFlying(true);
    // Going off and then on gives the plane a real change of throttle to react to, whatever state
    // it was left in when it was put down.
    plane->SetIsThrottleOn(false);
    plane->SetIsThrottleOn(true);
    ASSERT_NE(plane->GasAudioPlayer(), nullptr);
    // A player that is not null proves little here, since a stopped one that was kept would pass
    // too; it also has to be playing.
    EXPECT_TRUE(plane->GasAudioPlayer()->IsPlaying());
    EXPECT_TRUE(audio->IsPlaying("Gas"));
}

} // namespace
