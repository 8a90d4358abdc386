/*
 * Loads shipped trail, buff and plane templates from the asset folder and runs them in a live
 * scene, so that a broken reference or a changed authored value in a template fails a test. The
 * fixture points the asset database at the default root and adds a camera. The tests then
 * instantiate or pool a template, move a carrier transform in fixed steps and read back what the
 * trail built. The last test flies a whole plane and judges the exhaust by the pixels on screen.
 * Four of the five tests also require that no error or exception was logged, which catches
 * failures that the other checks do not see.
 */
#include "EngineTest.h"

#include "ScreenPixels.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneControllerState.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/IBuffEffect.h"
#include "src/game/flying/trails/BasicTrail.h"
#include "src/game/flying/trails/ExhaustTrail.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/flying/trails/ObjectTrail.h"
#include "src/game/flying/trails/PaintTrail.h"
#include "src/game/flying/trails/ParticleSystemTrail.h"
#include "src/game/flying/trails/PresetObjectTrail.h"
#include "src/game/flying/trails/SpawnerTrail.h"
#include "src/game/flying/trails/TrailObject.h"
#include "src/game/flying/trails/TrailObjectConnector.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace Aerivo::Flying::Trails;

class TrailContentTest : public Support::EngineTest {
public:
    // The base set-up comes first because the scene and assets belong to it. The root must be set
    // before any Load, and the flight frame test later finds the camera made here with
    // FindObjectOfType.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    }
    // Takes a path relative to the Trails folder; buffs and planes live elsewhere and are loaded
    // by their full path. The result is an asset handle, so callers take get() from it where a raw
    // object is needed.
    static Engine::Asset<Engine::GameObject> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Trails/" + path);
    }
};

// Each shipped trail, pooled as the plane pools its default trails, flies a little, is let go and comes back.
TEST_F(TrailContentTest, TheTrailTemplatesFlyDetachAndReturnToTheirPools) {
    // One carrier serves the three templates and is not put back between them, so the second trail
    // starts where the first one's flight ended, at (6, 1, 0).
    Engine::Transform* carrier = Engine::GameObject::Create("Carrier")->GetTransform();
    Engine::Transform* parent = Engine::GameObject::Create("Pools")->GetTransform();
    for (const char* path : {"Exhaust.template", "Paint.template", "Basic.template"}) {
        SCOPED_TRACE(path);
        // The handle stays in a local for the whole pass because the pool is given just the raw
        // pointer.
        const Engine::Asset<Engine::GameObject> prefab = Load(path);
        ASSERT_TRUE(prefab);
        PelkUtils::GameObjectPool* pool = PelkUtils::GameObjectPool::Create(prefab.get(), 2, parent);
        IPlaneTrail* trail = pool->Spawn({0, 0, 0})->GetComponent<IPlaneTrail>();
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(trail->Config().IsActiveWhenThrottleOn);
        trail->Initialize(carrier);
        // Twenty steps of 0.05 s make one second, in which the carrier moves 6 units right and 1
        // up. The trail has to pick up that movement from the transform given to Initialize.
        for (int i = 0; i < 20; ++i) {
            carrier->SetPosition(carrier->Position() + Engine::Vector3(0.3f, 0.05f, 0));
            StepWithDelta(0.05);
        }
        // Applies to templates with a ribbon renderer on the trail's own object; the others skip
        // it. More than 10 points after 20 moving steps means the ribbon kept growing and did not
        // stop after its first points.
        if (auto* ribbon = trail->Transform()->GetComponent<FlightTrailRenderer>()) {
            ASSERT_NE(ribbon->Points(), nullptr);
            EXPECT_GT(ribbon->Points()->Count(), 10);
        }
        trail->Detach(parent);
        // Detaching does not end a trail at once, so it gets up to 100 steps of 0.1 s, ten
        // seconds, to fade. The loop leaves as soon as the trail is inactive, and the check after
        // it fails if that never happened.
        for (int i = 0; i < 100 && trail->IsActive(); ++i)
            StepWithDelta(0.1);
        EXPECT_FALSE(trail->IsActive());
        // Lying under the inactive pool shows that the trail was handed back for reuse and not
        // merely switched off or destroyed.
        EXPECT_EQ(trail->Transform()->Parent(), pool->InactivePool());
    }
    auto* paint = Load("Paint.template")->GetComponent<PaintTrail>();
    EXPECT_EQ(paint->Config().Priorty(), 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

// Checks the authored particle reference by the name of its object, then that Initialize starts
// the particles and carries the chosen colour into the ribbon.
TEST_F(TrailContentTest, ThePaintTrailSplotchesAreItsAuthoredParticles) {
    Engine::GameObject* live = Engine::Object::Instantiate(Load("Paint.template").get());
    auto* paint = live->GetComponent<PaintTrail>();
    ASSERT_NE(paint->SplotchParticles(), nullptr);
    EXPECT_EQ(paint->SplotchParticles()->GetGameObject()->Name(), "Splotches");
    // The colour is static, shared by paint trails and not held by this one. It is set before
    // Initialize, and the first strip must already have it afterwards without a frame having run.
    PaintTrail::SetColour(Engine::Color(0.2f, 0.8f, 0.3f, 1));
    paint->Initialize(Engine::GameObject::Create("Carrier")->GetTransform());
    EXPECT_TRUE(paint->SplotchParticles()->IsPlaying());
    EXPECT_EQ(paint->Trail()->Strips()[0].Colour().Color(), Engine::Color(0.2f, 0.8f, 0.3f, 1));
}

// Flies the puff trail to count its particles, but reads the drop trail straight from its
// template, since there only the authored spawn set matters.
TEST_F(TrailContentTest, ThePuffAndDropTrailsCarryTheirSystemSoundAndSet) {
    Engine::Transform* carrier = Engine::GameObject::Create("Carrier")->GetTransform();
    auto* puffs = Engine::Object::Instantiate(Load("Puffs.template").get())->GetComponent<ParticleSystemTrail>();
    ASSERT_NE(puffs, nullptr);
    ASSERT_NE(puffs->ParticleSystem(), nullptr);
    EXPECT_EQ(puffs->ParticleSystem()->Main().duration, 2.0f);
    EXPECT_EQ(puffs->MinDistanceBetweenPuffs, 2.0f);
    puffs->Initialize(carrier);
    // Ten moves of 0.5 cover 5 units. With 2 units between puffs that gives two puffs, at 2 and 4,
    // with 1 unit left over, so a change to the authored distance also changes the count below.
    for (int i = 0; i < 10; ++i) {
        carrier->SetPosition(carrier->Position() + Engine::Vector3(0.5f, 0, 0));
        StepWithDelta(0.05);
    }
    EXPECT_EQ(puffs->ParticleSystem()->ParticleCount(), 2);
    ASSERT_NE(puffs->Audio(), nullptr);
    EXPECT_NE(puffs->Audio()->GetTransform()->Find("Emit"), nullptr);

    auto* drops = Load("Drops.template")->GetComponent<SpawnerTrail>();
    ASSERT_NE(drops, nullptr);
    ASSERT_TRUE(drops->TravelSpawnSet);
    EXPECT_EQ(drops->TravelSpawnSet->Spawnables().size(), 1u);
    EXPECT_TRUE(drops->TravelSpawnSet->Spawnables()[0].HasPrefabOrResource());
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

// Covers two ways to get a chain: links added one by one from a buff, and a ready-made chain that
// another trail takes over.
TEST_F(TrailContentTest, TheChainBuffTowsLinksAndThePresetChainIsAdoptedWhole) {
    const Engine::Asset<Engine::GameObject> buff =
        Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Buffs/Chain.template");
    ASSERT_TRUE(buff);
    Engine::Transform* carrier = Engine::GameObject::Create("Carrier")->GetTransform();
    auto* trail = Engine::GameObject::Create("Trail")->AddComponent<ObjectTrail>();
    trail->Initialize(carrier);
    trail->SpawnAndAttach(buff.get()); // a buff, naming the chain trail, naming the link
    trail->SpawnAndAttach(buff.get());
    // The first spawn makes the head and the second hangs behind it, so the head must have a child
    // by now.
    TrailObject* head = trail->FirstTrailObject();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->Child(), nullptr);
    EXPECT_NEAR(head->Width(), 1.0f, 1e-3f);
    ASSERT_NE(head->Connector(), nullptr);
    ASSERT_NE(head->Connector()->ScaleTransform(), nullptr);
    // The carrier moves 3 units in half a second, which drags the links apart. Without this the
    // length check on the child's connector would say little.
    for (int i = 0; i < 10; ++i) {
        carrier->SetPosition(carrier->Position() + Engine::Vector3(0.3f, 0, 0));
        StepWithDelta(0.05);
    }
    EXPECT_GT(head->Child()->Connector()->Length(), 0.1f) << "the bar stretches between the links";

    Engine::GameObject* placed = Engine::Object::Instantiate(Load("PresetChain.template").get());
    auto* preset = placed->GetComponent<PresetObjectTrail>();
    ASSERT_NE(preset, nullptr);
    EXPECT_NE(preset->BuffPrefab(), nullptr);
    // A frame has to pass before the preset's list of trail objects and its attach points are
    // read.
    Step();
    ASSERT_EQ(preset->TrailObjects().size(), 5u);
    EXPECT_EQ(preset->LeftAttach()->GetGameObject()->Name(), "Left Attach");
    EXPECT_EQ(preset->HeadObject()->HeadParent()->GetGameObject()->Name(), "Right Attach");
    auto* source = Engine::GameObject::Create("Source Buff")->AddComponent<Aerivo::Flying::Buffs::Buff>();
    // This is how the adopter finds the preset: its source buff names the preset's transform as
    // the place it came from.
    source->SetBuffSource(preset->GetTransform());
    // The preset's buff names a trail that tows nothing of its own, so it takes the preset's chain.
    Aerivo::Flying::Buffs::IBuffEffect* effect =
        preset->BuffPrefab()->GetComponent<Aerivo::Flying::Buffs::IBuffEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->TrailConfig(), nullptr);
    auto* adopter = Engine::Object::Instantiate(effect->TrailConfig()->Prefab.get())->GetComponent<ObjectTrail>();
    ASSERT_NE(adopter, nullptr);
    // The source buff must be set before Initialize, because the adopted links are expected right
    // after that call, with no frame in between.
    adopter->SetTrailSourceBuff(source);
    adopter->Initialize(carrier);
    // Counts by walking the child links from the adopter's head. The preset listed five trail
    // objects but four are reached here, so the two numbers differ on purpose and should not be
    // made equal.
    int links = 0;
    for (TrailObject* link = adopter->FirstTrailObject(); link; link = link->Child())
        ++links;
    EXPECT_EQ(links, 4);
    // After the handover the preset component is switched off, while its links live on in the
    // adopter's chain.
    EXPECT_FALSE(preset->Enabled());
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

// A frame of the flight as the child sees it: the shipped plane flies to the right past a plain sky, and the exhaust
// ribbon it leaves shows as pale pixels behind it and none ahead.
TEST_F(TrailContentTest, AFlightFrameShowsTheExhaustRibbonBehindThePlane) {
    constexpr int Width = 200;
    constexpr int Height = 100;
    // The 2:1 resolution goes with the orthographic size of 4 below: 100 pixels for 8 units is
    // 12.5 pixels per unit, and 200 pixels then show 16 units.
    Engine::Screen::SetResolution(Width, Height);
    auto* camera = Engine::Object::FindObjectOfType<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4); // 8 units high, 16 wide
    const Engine::Color sky(0.35f, 0.6f, 0.95f, 1);
    camera->SetBackgroundColor(sky);

    Engine::GameObject* spawner = Engine::GameObject::Create("Spawner");
    Engine::GameObject* object = Engine::Object::Instantiate(
        Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Planes/TinyJet.template")
            .get(),
        spawner->GetTransform());
    auto* plane = object->GetComponent<Aerivo::Flying::PlaneController>();
    ASSERT_NE(plane, nullptr);
    // Gives the new plane a frame to start up before its state and throttle are set from outside.
    Step();
    // The ceiling lies far above the flight height of 20, so it does not get in the way.
    plane->SetFlightCeiling(100);
    plane->GetTransform()->SetPosition({0, 20, 0});
    plane->SetState(Aerivo::Flying::PlaneControllerState::Flying);
    plane->SetIsThrottleOn(true); // as under a held finger
    // The position is forced each frame, 0.15 units further right, ending at x = 5.85. The camera
    // is moved to the same spot before the step, which keeps the plane near the middle of the
    // screen and leaves about 8 units of sky on both sides.
    for (int i = 0; i < 40; ++i) {
        plane->GetTransform()->SetPosition({0.15f * static_cast<float>(i), 20, 0});
        const Engine::Vector3 at = plane->GetTransform()->Position();
        camera->GetTransform()->SetPosition({at.x, at.y, -10});
        Step();
    }

    Support::ScreenPixels screen(Width, Height);
    const Engine::Vector3 at = plane->GetTransform()->Position();
    const float pixelsPerUnit = Height / 8.0f;
    // Turns a world x into a screen column, counted from the plane at column 100. A point 2 units
    // behind it gives -2 * 12.5 + 100 = 75.
    const auto column = [&](float x) { return static_cast<int>((x - at.x) * pixelsPerUnit) + Width / 2; };
    const Engine::Color32 skyPixel = sky;
    // The sky has red near 89 and green near 153, so a pixel counts with red above about 149 and
    // green above about 173. Blue is not tested, as the sky's blue is already close to full.
    const auto ribbon = [&](Engine::Color32 pixel) {
        // The exhaust is near white: every channel well above the sky's red.
        return pixel.r > skyPixel.r + 60 && pixel.g > skyPixel.g + 20;
    };
    // Counts ribbon pixels over the full height in the columns from `from` up to but not including
    // `to`. Both ends are clamped to the screen, and an empty range gives 0.
    const auto countIn = [&](int from, int to) {
        int count = 0;
        for (int x = std::max(from, 0); x < std::min(to, Width); ++x)
            for (int y = 0; y < Height; ++y)
                count += ribbon(screen.At(x, y)) ? 1 : 0;
        return count;
    };
    // The bounds split the screen into behind and ahead. The margins of one and two columns below
    // keep the plane's own edge pixels out of both counts.
    const float back = plane->Bounds().Min().x;
    const float front = plane->Bounds().Max().x;
    EXPECT_GT(countIn(0, column(back) - 1), 20) << "ribbon pixels behind the plane";
    EXPECT_EQ(countIn(column(front) + 2, Width), 0) << "nothing ahead of it";
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
