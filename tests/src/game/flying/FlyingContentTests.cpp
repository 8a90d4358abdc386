/*
 * Holds the shipped flying content against the code that uses it. The fixture points the asset
 * database at the shipped assets, and the tests load templates from there, put them to work beside
 * a plane and step frames until their behaviour shows. Most values compared here, such as buff
 * lives, pool sizes and animation names, live in the asset files, so an edit to a template can
 * fail a test without any code change. Logged errors are counted as well, since a template can
 * load and still complain.
 */
#include "BuffTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/Afterburner.h"
#include "src/game/flying/LandingGear.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/flying/PlaneSpawnSet.h"
#include "src/game/flying/Propellor.h"
#include "src/game/flying/UFO.h"
#include "src/game/flying/UFOBeamAreaTrigger.h"
#include "src/game/flying/buffs/BuffLife.h"
#include "src/game/flying/buffs/SpeedBuffEffect.h"
#include "src/game/flying/buffs/WeaponBuffEffect.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <filesystem>

namespace {

using namespace BuffTest;

class FlyingContentTest : public BuffTest::BuffTest {
public:
    void SetUp() override {
        BuffTest::BuffTest::SetUp();
        // Set after the base's set-up, so that this root is the one in force when a test loads
        // something.
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    // Takes a path below the resource folder. The result tests false when nothing was loaded, so
    // callers assert on it before they use the prefab, and they keep the handle while they
    // instantiate from it.
    static Engine::Asset<Engine::GameObject> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/" + path);
    }
};

TEST_F(FlyingContentTest, TheBuffTemplatesLoadAndBuffThePlane) {
    PlaneController* plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
    plane->SetIsFlying(true);
    // All six go onto the same plane one after another, so they must also start beside the buffs
    // already applied.
    for (const char* path : {"Buffs/Speed.template", "Buffs/Spin.template", "Buffs/CameraPullBack.template",
                             "Buffs/Weapon.template", "Buffs/Afterburner.template", "UFO/TractorBeamBuff.template"}) {
        SCOPED_TRACE(path);
        const Engine::Asset<Engine::GameObject> prefab = Load(path);
        ASSERT_TRUE(prefab);
        EXPECT_NE(Controller()->ApplyBuff(plane, nullptr, prefab.get(), nullptr), nullptr);
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);

    const Engine::Asset<Engine::GameObject> speed = Load("Buffs/Speed.template");
    auto* effect = speed->GetComponent<Buffs::SpeedBuffEffect>();
    EXPECT_EQ(effect->SpeedBoost(), 0.4f);
    EXPECT_EQ(effect->Life().Mode(), Buffs::BuffLifeMode::Time);
    EXPECT_EQ(effect->Life().Value(), 5);
    auto* weapon = Load("Buffs/Weapon.template")->GetComponent<Buffs::WeaponBuffEffect>();
    EXPECT_EQ(weapon->Life().Mode(), Buffs::BuffLifeMode::Usage);
    EXPECT_EQ(weapon->Life().Value(), 5);
    EXPECT_TRUE(weapon->WeaponAmmoPrefab());
    // The test steps no frame, so the buffs applied in the loop have had no time to run out when
    // the plane asks for its ammunition.
    Engine::GameObject* shot = Controller()->GetAmmo(plane, {0, 0, 0});
    EXPECT_NE(shot, nullptr);
}

TEST_F(FlyingContentTest, TheUFOTemplateBeamsWithItsBuffAndHums) {
    const Engine::Asset<Engine::GameObject> prefab = Load("UFO/UFO.template");
    ASSERT_TRUE(prefab);
    Engine::GameObject* object = Engine::Object::Instantiate(prefab.get());
    // The UFO hangs 6 units above the origin, so the plane is below it at x 0 and well to the side
    // at x 30.
    object->GetTransform()->SetPosition({0, 6, 0});
    UFO* ufo = object->GetComponent<UFO>();
    ASSERT_NE(ufo, nullptr);
    auto* area = object->GetComponentInChildren<UFOBeamAreaTrigger>();
    EXPECT_EQ(area->UFO(), ufo);
    auto* sensor = area->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->IsTrigger());

    // A plane flying into the area below is held.
    PlaneController* plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
    plane->SetIsFlying(true);
    plane->DisableFlight(); // held, so that only the test moves it
    plane->GetTransform()->SetPosition({30, 0, 0});
    // Gravity does not pull a kinematic body, so the plane stays where the test puts it, while its
    // collider gives the beam's trigger something to meet.
    plane->GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    plane->GetGameObject()->AddComponent<Engine::BoxCollider2D>();
    // First the plane waits to the side: an empty target here shows that the later one comes from
    // the move under the UFO and not from the plane merely existing.
    Step(3);
    EXPECT_EQ(ufo->BeamTarget(), nullptr);
    plane->GetTransform()->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(ufo->BeamTarget(), plane);
    auto* hum = object->GetTransform()->Find(UFO::HumName)->GetGameObject()->GetComponent<PelkAudio::AudioSetElement>();
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_EQ(hum->PlaybackClip()->Name(), "whirr");
    // The speed scale is read one frame after the target and the hum, which leaves the beam's buff
    // a frame to act on the plane.
    Step();
    EXPECT_NEAR(Controller()->GetSpeedScale(plane), 1.7f, 1e-3f);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

// The hum is a copy of what the sound tool writes into the build tree.
TEST_F(FlyingContentTest, TheShippedHumIsTheToolsWhirr) {
    // On Linux this link leads to the running test binary. Dropping the file name and one folder
    // gives the build tree's root: a binary at build/bin/tests looks in build/generated/sounds.
    // The binary must therefore stay exactly one folder deep.
    const std::filesystem::path generated =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "sounds";
    // The UFO's hum and the planes' engine sounds.
    for (const char* name : {"whirr", "engine", "chirp_up", "chirp_down", "whoosh", "click", "splat"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(name) + ".wav";
        const auto shipped = Engine::Files::Read(
            (std::filesystem::path(Engine::AssetStore::DefaultRoot()) / "Aerivo/_Resources_/Audio" / file).string());
        const auto made = Engine::Files::Read((generated / file).string());
        ASSERT_TRUE(shipped && made);
        // Compared as a plain bool, so a mismatch reports the sound's name from the trace and does
        // not print the contents of both files.
        EXPECT_TRUE(*shipped == *made);
    }
}

} // namespace

namespace {

using Aerivo::Flying::PlaneControllerState;

TEST_F(FlyingContentTest, ThePlaneTemplatesStandReadyWithTheirLooksSoundsAndPools) {
    for (const char* path : {"Planes/TinyJet.template", "Planes/Cargo.template"}) {
        SCOPED_TRACE(path);
        // The fixture is rebuilt by hand for each plane, so the pools and objects of the first are
        // gone before the second is counted. The calls stay balanced, because the framework's own
        // tear-down follows the last set-up.
        TearDown();
        SetUp();
        const Engine::Asset<Engine::GameObject> prefab = Load(path);
        ASSERT_TRUE(prefab);
        Engine::GameObject* spawner = Engine::GameObject::Create("Spawner");
        // The plane needs a parent here: its pools are looked for further down among the spawner's
        // direct children, beside the plane and not inside it.
        Engine::GameObject* object = Engine::Object::Instantiate(prefab.get(), spawner->GetTransform());
        auto* plane = object->GetComponent<PlaneController>();
        ASSERT_NE(plane, nullptr);
        Step();
        EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);
        EXPECT_NE(plane->PlaneType(), Aerivo::PlaneType::Unknown);
        ASSERT_NE(plane->RollTransform(), nullptr);
        EXPECT_FLOAT_EQ(plane->Altitude(), 0);
        EXPECT_LT(plane->GetTransform()->Position().y, 1) << "standing on its gear";
        auto* body = object->GetComponent<Engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_NE(object->GetComponent<Engine::BoxCollider2D>(), nullptr);

        auto* mux = object->GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
        ASSERT_NE(mux, nullptr);
        EXPECT_NE(mux->GetAnimator("Idle"), nullptr);
        EXPECT_NE(mux->GetAnimator("JumpOut"), nullptr);
        EXPECT_GT(plane->Bounds().Size().x, 1) << "the looks' box";

        auto* audio = object->GetComponent<PelkAudio::AudioSet>();
        ASSERT_NE(audio, nullptr);
        // These names are lookup keys, so a sound renamed in a template is missed here even if its
        // clip is still there.
        for (const char* sound : {"Start", "Idle", "Gas", "Rev", "Stall", "Land", "Landing Gear", "Roll", "Dive"}) {
            PelkAudio::AudioSetElement* element = audio->ElementByName(sound);
            ASSERT_NE(element, nullptr) << sound;
            EXPECT_NE(element->PlaybackClip(), nullptr) << sound;
        }
        int pools = 0;
        for (Engine::Transform* child : spawner->GetTransform()->Children())
            if (auto* pool = child->GetGameObject()->GetComponent<PelkUtils::GameObjectPool>())
                pools += pool->PoolSize();
        // Only the sum of 24 is compared; sizes shifted from one pool to another would pass.
        EXPECT_EQ(pools, 6 + 2 + 16) << "throttle-on and throttle-off trails, and bullets";

        // A tornado stalls it: the hop plays, and the idle loop comes back when it is over.
        plane->SetState(PlaneControllerState::Flying);
        plane->GetTransform()->SetPosition({0, 50, 0});
        plane->SetFlightCeiling(100);
        // Called directly, without a tornado object. The hop is expected before another frame is
        // stepped, so the switch has to happen within this call.
        plane->OnTornadoEnter(nullptr);
        EXPECT_EQ(mux->Animator(), mux->GetAnimator("JumpOut"));
        // At 60 frames a second this is one and a half seconds, in which the hop must end and the
        // idle loop return without further help from the test.
        Step(90);
        EXPECT_EQ(mux->Animator(), mux->GetAnimator("Idle"));
        EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
    }
}

TEST_F(FlyingContentTest, ThePlanesComeWithLegsAPropellerAnAfterburnerAndTheirSpawnSet) {
    const auto set = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::Flying::PlaneSpawnSet>(
        "Assets/Aerivo/_Resources_/Planes/PlaneSpawnSet.settings");
    ASSERT_TRUE(set);
    ASSERT_NE(set->GetPrefab(Aerivo::PlaneType::TinyJet), nullptr) << "held directly";
    ASSERT_NE(set->GetPlaneResourceReference(Aerivo::PlaneType::Cargo), nullptr) << "by reference";
    // The reference carries only a guid, so the prefab is resolved through the asset database; the
    // name then proves that the guid leads to the right plane.
    const auto referenced = Engine::AssetDatabase::LoadAsset<Engine::GameObject>(
        set->GetPlaneResourceReference(Aerivo::PlaneType::Cargo)->Guid());
    ASSERT_TRUE(referenced);
    EXPECT_EQ(referenced->Name(), "Cargo");

    struct Case {
        const char* path;
        Aerivo::PlaneType type;
        // Whether the template brings a "Roll" animation. Cargo has none, and asking its
        // multiplexer for one must give null.
        bool rollAnimation;
    };
    for (const Case& c : {Case{"Planes/TinyJet.template", Aerivo::PlaneType::TinyJet, true},
                          Case{"Planes/Cargo.template", Aerivo::PlaneType::Cargo, false}}) {
        SCOPED_TRACE(c.path);
        const Engine::Asset<Engine::GameObject> prefab = Load(c.path);
        ASSERT_TRUE(prefab);
        Engine::GameObject* object = Engine::Object::Instantiate(prefab.get());
        auto* plane = object->GetComponent<PlaneController>();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->PlaneType(), c.type);
        EXPECT_NE(object->GetComponent<Aerivo::Flying::Afterburner>(), nullptr);
        // One frame passes before the legs, the bounds and the propeller are read, so that the
        // components have started.
        Step();
        ASSERT_EQ(plane->LandingGears().size(), 2u);
        for (const auto& leg : plane->LandingGears()) {
            EXPECT_TRUE(leg->IsCompletelyDown());
            EXPECT_NE(leg->MeshRenderer(), nullptr);
        }
        // The plane's own position marks the ground line, so the lowest edge of its bounds may lie
        // less than one unit above or below it.
        EXPECT_LT(std::fabs(plane->Bounds().Min().y - plane->GetTransform()->Position().y), 1)
            << "the legs reach the ground line";
        auto* propeller = object->GetComponentInChildren<Aerivo::Flying::Propellor>();
        ASSERT_NE(propeller, nullptr);
        EXPECT_TRUE(propeller->Enabled()) << "with its plane and its animation";
        ASSERT_NE(propeller->Animator(), nullptr);
        EXPECT_TRUE(propeller->Animator()->IsLoop());
        EXPECT_GT(propeller->Animator()->LastIndex(), 0);
        auto* mux = object->GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
        ASSERT_NE(mux, nullptr);
        EXPECT_EQ(mux->GetAnimator("Roll") != nullptr, c.rollAnimation);
        if (c.rollAnimation) {
            EXPECT_NEAR(mux->GetAnimator("Roll")->Duration(), 0.5f, 0.01f);
        }
        // The fixture is not rebuilt between these cases, so the first plane is removed at once
        // and does not stand beside the second.
        Engine::Object::DestroyImmediate(object);
    }
    // Counted after the loop, so it covers both planes and the loading of the spawn set.
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
