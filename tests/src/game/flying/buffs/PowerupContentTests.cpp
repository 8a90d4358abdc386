/*
 * Loads the game's own power-up and bullet templates and checks that they are complete and work
 * with the code. A test loads a template by its path, makes an instance where it needs a living
 * one, lets it grow in, and applies its buff straight to the plane instead of flying into it. The
 * plane is held still in the set-up, which matters for the spin, and the paint test lets it fly
 * again. Counting logged warnings and errors at the end catches troubles that no single check
 * looks for.
 */
#include "BuffTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/Bullet.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BalloonPowerupSensor.h"
#include "src/game/flying/buffs/GroupPowerupSpawner.h"
#include "src/game/flying/buffs/PaintPowerupSensor.h"
#include "src/game/flying/buffs/PowerupSensor.h"
#include "src/game/flying/trails/PaintTrail.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Aerivo::Flying;

class PowerupContentTest : public ::BuffTest::BuffTest {
public:
    void SetUp() override {
        ::BuffTest::BuffTest::SetUp();
        // The root comes before any Load, which looks its paths up below it.
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
        plane->SetIsFlying(true);
        // Held, so the plane keeps its place while frames are stepped to let the power-ups grow
        // in.
        plane->DisableFlight();
    }
    static Engine::Asset<Engine::GameObject> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/" + path);
    }
    // The object carries a trigger, and a sound of the name with a clip.
    static void ExpectTriggerAndSound(Engine::GameObject* object, const char* sound) {
        auto* collider = object->GetComponentInChildren<Engine::Collider2D>();
        // An ASSERT in here leaves only this helper; the calling test goes on with its own next
        // check.
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->IsTrigger());
        auto* audio = object->GetComponent<PelkAudio::AudioSet>();
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(audio->ElementByName(sound), nullptr) << sound;
        EXPECT_NE(audio->ElementByName(sound)->PlaybackClip(), nullptr) << sound;
    }

    PlaneController* plane = nullptr;
};

TEST_F(PowerupContentTest, ThePowerupsGiveTheirBuffsWithASoundAndTheirSplashes) {
    struct Case {
        const char* path;
        bool splashes;
        // The spin ends at once on this plane, which is held still (flight disabled already).
        bool stays = true;
    };
    for (const Case& c :
         {Case{"Powerups/SpeedPowerup.template", false}, Case{"Powerups/PaintPowerup.template", true},
          Case{"Powerups/BalloonPowerup.template", true}, Case{"Powerups/ChainPowerup.template", false},
          Case{"Powerups/SpinPowerup.template", false, false}, Case{"Powerups/ZoomPowerup.template", false},
          Case{"Powerups/PuffsPowerup.template", false}, Case{"Powerups/DropsPowerup.template", false},
          Case{"Powerups/SparklesPowerup.template", false}}) {
        SCOPED_TRACE(c.path);
        const Engine::Asset<Engine::GameObject> prefab = Load(c.path);
        ASSERT_TRUE(prefab);
        Engine::GameObject* object = Engine::Object::Instantiate(prefab.get());
        auto* sensor = object->GetComponent<Buffs::PowerupSensor>();
        ASSERT_NE(sensor, nullptr);
        ExpectTriggerAndSound(object, Buffs::PowerupSensor::SoundCollect);
        EXPECT_EQ(object->GetComponentInChildren<Engine::ParticleSystem>() != nullptr, c.splashes);
        // Looks are either a mesh on the object itself or a set of animations in it or below it.
        EXPECT_TRUE(object->GetComponent<Engine::MeshRenderer>() ||
                    object->GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>())
            << "it has looks";
        // A sensor grows in from nothing, so it gets half a second before it has to be in sight.
        Step(30);
        EXPECT_TRUE(sensor->IsVisible());
        // Buffs from earlier rounds can still be on the plane, so the count is compared with the
        // one just before: one more for a buff that stays, and no change for the spin, which is
        // gone when the call returns.
        const size_t before = Controller()->BuffsOf(plane).size();
        sensor->ApplyBuff(plane);
        EXPECT_EQ(Controller()->BuffsOf(plane).size(), before + (c.stays ? 1 : 0));
        // This holds for the spin too: a buff that ends at once still counts as a pickup, with its
        // sound and its wait.
        EXPECT_TRUE(sensor->Audio()->IsPlaying(Buffs::PowerupSensor::SoundCollect));
        EXPECT_FALSE(sensor->IsReady());
    }
    auto* balloon = Engine::Object::Instantiate(Load("Powerups/BalloonPowerup.template").get())
                        ->GetComponent<Buffs::BalloonPowerupSensor>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(balloon->AnimationMux(), nullptr);
    EXPECT_NE(balloon->AnimationMux()->GetAnimator(Buffs::BalloonPowerupSensor::AnimationHit), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(PowerupContentTest, ThePaintBuffCarriesAPaintTrailInTheColourItWasPickedIn) {
    plane->EnableFlight();
    Engine::GameObject* object = Engine::Object::Instantiate(Load("Powerups/PaintPowerup.template").get());
    auto* sensor = object->GetComponent<Buffs::PaintPowerupSensor>();
    ASSERT_NE(sensor, nullptr);
    Step(30);
    sensor->ApplyBuff(plane);
    Engine::GameObject* trail = Controller()->GetTrail(plane, false, -9999);
    ASSERT_NE(trail, nullptr);
    EXPECT_NE(trail->GetComponent<Trails::PaintTrail>(), nullptr);
    // The colour belongs to the PaintTrail class and not to one trail, so it is compared with the
    // sensor that wrote it at the pickup.
    EXPECT_EQ(Trails::PaintTrail::Colour(), sensor->CurrentColour());
}

TEST_F(PowerupContentTest, TheGroupSpawnerPlacesThePowerups) {
    const Engine::Asset<Engine::GameObject> prefab = Load("Powerups/PowerupGroup.template");
    ASSERT_TRUE(prefab);
    auto* spawner = Engine::Object::Instantiate(prefab.get())->GetComponent<Buffs::GroupPowerupSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->PowerupSensorPrefabs().size(), 9u);
    for (int pickup = 0; pickup < 3; ++pickup) {
        // The next power-up comes about ten seconds after a pickup, so 10.5 s are enough. The
        // first round finds the one placed at the start.
        StepTo(Engine::Time::Time() + 10.5f);
        ASSERT_NE(spawner->SpawnedPowerup(), nullptr) << pickup;
        auto* sensor = spawner->SpawnedPowerup()->GetComponent<Buffs::PowerupSensor>();
        ASSERT_NE(sensor, nullptr);
        sensor->ApplyBuff(plane);
        Step();
        EXPECT_EQ(spawner->SpawnedPowerup(), nullptr) << "taken for good";
    }
    // The spawner skips a template without a sensor and logs a warning, so no warnings means that
    // each template it tried had one.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning) + CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PowerupContentTest, TheBulletsAreTriggersOnBodiesWithoutGravityThatPop) {
    for (const char* path : {"Planes/Bullet.template", "Buffs/WeaponAmmo.template"}) {
        SCOPED_TRACE(path);
        const Engine::Asset<Engine::GameObject> prefab = Load(path);
        ASSERT_TRUE(prefab);
        EXPECT_NE(prefab->GetComponent<Bullet>(), nullptr);
        auto* body = prefab->GetComponent<Engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
        // With a scale of 0 gravity does not bend the path of a shot, although its body is
        // dynamic.
        EXPECT_EQ(body->GravityScale(), 0.0f);
        Engine::GameObject* shot = Engine::Object::Instantiate(prefab.get());
        ExpectTriggerAndSound(shot, Bullet::SoundFire);
    }
}

} // namespace
