#include "EngineTest.h"

#include "src/audio/AudioPlayer.h"
#include "src/game/BouncePosition.h"
#include "src/game/BounceScale.h"
#include "src/game/FartCloud.h"
#include "src/game/FlyingObjectSpringPositionAnchor.h"
#include "src/game/RotateTransform.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/Pinwheel.h"
#include "src/game/interactive/Sunflower.h"
#include "src/game/particles/EmitterItemPool.h"
#include "src/game/particles/EmitterItem_Star.h"
#include "src/game/particles/EmitterItem_WaterDrop.h"
#include "src/game/particles/Emitter_Stars.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/game/terrain/MovingWorldObject.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/MarkerAnimator.h"
#include "src/game/utility/MeshAudioAnimator.h"
#include "src/mesh/MarkerAnimation.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogMessage.h"
#include "engine/core/LogType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using namespace Aerivo::Particles;

// The shipped effect and moving-prop templates, live in a scene object standing in for the flying scene.
class EffectsContentTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        scene = GameObject::Create("Scene");
    }
    // A copy of the template under the scene at `at`; `drawn`: its root draws a mesh of its own.
    GameObject* Spawn(const std::string& name, const Vector3& at = {}, bool drawn = true) {
        const auto prefab = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Effects/" +
                                                                               name + ".template");
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object =
            Engine::Object::Instantiate(prefab.get(), at, Engine::Quaternion::Identity(), scene->GetTransform());
        if (drawn) {
            const auto* filter = object->GetComponent<Engine::MeshFilter>();
            EXPECT_TRUE(filter && filter->SharedMesh()) << name << " draws nothing";
        }
        return object;
    }
    // A flying plane that touches triggers, at `at`.
    Aerivo::Flying::PlaneController* Plane(const Vector3& at) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition(at);
        auto* plane = object->AddComponent<Aerivo::Flying::PlaneController>();
        plane->SetIsFlying(true);
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        return plane;
    }
    // The items of kind I out of their pool.
    template <class I> static std::vector<I*> InFlight() {
        std::vector<I*> found;
        for (I* item : GameObject::FindObjectsOfType<I>())
            if (item->GetGameObject()->ActiveSelf() && item->PoolRef() &&
                item->GetTransform()->Parent() != item->PoolRef()->GetTransform())
                found.push_back(item);
        return found;
    }
    // The errors logged, one a line.
    std::string Errors() {
        std::string text;
        for (const Engine::LogMessage& log : Logs())
            if (log.type == Engine::LogType::Error || log.type == Engine::LogType::Exception)
                text += log.message + "\n";
        return text;
    }

    GameObject* scene = nullptr;
};

TEST_F(EffectsContentTest, TheStarBurstThrowsStarsFromItsExitPointsAndTakesThemBack) {
    GameObject* burst = Spawn("StarBurst", {4, 2, 0}, false);
    ASSERT_NE(burst, nullptr);
    auto* emitter = burst->GetComponent<Emitter_Stars>();
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(emitter->Pool(), nullptr);
    for (int i = 0; i < 30; ++i) // half a second at 12 a second: 6 stars
        StepWithDelta(1.0 / 60);
    const std::vector<EmitterItem_Star*> stars = InFlight<EmitterItem_Star>();
    EXPECT_EQ(stars.size(), 6u);
    for (EmitterItem_Star* star : stars) {
        EXPECT_EQ(star->GetTransform()->Parent(), nullptr) << "in flight at the top level";
        EXPECT_GE(star->LifeTime(), 0.6f);
        EXPECT_LE(star->LifeTime(), 1.0f);
        EXPECT_LE(star->GetTransform()->LocalScale().x, 0.6f + 1e-4f);
        // Thrown up and sideways from one of the exit points, then falling.
        if (star->ElapsedTimeSinceEmitted() < 0.05f) {
            EXPECT_NEAR(std::abs(star->GetTransform()->Position().x - 4), 0.5f, 0.35f);
            EXPECT_NEAR(star->GetTransform()->Position().y, 2, 0.35f);
        }
    }
    // At most a second's stars are ever out: the first ones are back in the pool and used again.
    for (int i = 0; i < 180; ++i)
        StepWithDelta(1.0 / 60);
    EXPECT_LE(InFlight<EmitterItem_Star>().size(), 13u);
    EXPECT_GE(InFlight<EmitterItem_Star>().size(), 6u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(EffectsContentTest, WaterDropsFollowTheirEmitterAndThePlaneBurstsThem) {
    GameObject* spout = Spawn("WaterDrops", {0, 0, 0}, false);
    ASSERT_NE(spout, nullptr);
    for (int i = 0; i < 15; ++i) // a quarter of a second at 8 a second: 2 drops
        StepWithDelta(1.0 / 60);
    std::vector<EmitterItem_WaterDrop*> drops = InFlight<EmitterItem_WaterDrop>();
    ASSERT_EQ(drops.size(), 2u);
    for (EmitterItem_WaterDrop* drop : drops)
        EXPECT_TRUE(drop->GetTransform()->IsChildOf(spout->GetTransform())) << "parented to the emitter";

    // Moving the emitter takes its drops along.
    EmitterItem_WaterDrop* drop = drops.front();
    const Vector3 before = drop->GetTransform()->Position();
    spout->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(drop->GetTransform()->Position().x, before.x + 10, 1e-4f);

    // The plane flying through a drop sends it back to the pool at once.
    Engine::Ref<EmitterItem_WaterDrop> hit(drop);
    Plane(drop->GetTransform()->Position());
    StepWithDelta(1.0 / 60);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetTransform()->Parent(), hit->PoolRef()->GetTransform());
    EXPECT_FALSE(hit->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Errors(), "");
}

TEST_F(EffectsContentTest, TheFartCloudShedsItsSpinningPuffsAndGoes) {
    GameObject* cloud = Spawn("FartCloud", {0, 3, 0}, false);
    ASSERT_NE(cloud, nullptr);
    Engine::Ref<GameObject> alive(cloud);
    const std::vector<Aerivo::RotateTransform*> puffs = cloud->GetComponentsInChildren<Aerivo::RotateTransform>();
    ASSERT_EQ(puffs.size(), 4u);
    std::vector<Engine::Ref<GameObject>> left;
    for (auto* puff : puffs)
        left.emplace_back(puff->GetGameObject());
    // Frames of a 20th: a puff breaks away every fifth; the cloud goes an interval after the last.
    for (int i = 0; i < 5; ++i)
        StepWithDelta(0.05);
    EXPECT_EQ(cloud->GetComponentsInChildren<Aerivo::RotateTransform>().size(), 3u);
    ASSERT_TRUE(left[0]);
    EXPECT_EQ(left[0]->GetTransform()->Parent(), scene->GetTransform()) << "left behind in the scene";
    EXPECT_NE(left[0]->GetTransform()->LocalEulerAngles().z, 0.0f) << "spinning";
    for (int i = 0; i < 15; ++i)
        StepWithDelta(0.05);
    EXPECT_TRUE(cloud->GetComponentsInChildren<Aerivo::RotateTransform>().empty());
    EXPECT_TRUE(alive);
    for (int i = 0; i < 5; ++i)
        StepWithDelta(0.05);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Errors(), "");
}

TEST_F(EffectsContentTest, TheMovingPropsBounceSpinDriftAndSpring) {
    // The ball springs back after a bounce, its scale kicked and settling.
    GameObject* ball = Spawn("BouncyBall", {1, 2, 0});
    ASSERT_NE(ball, nullptr);
    Step(1);
    ball->GetComponent<Aerivo::BouncePosition>()->Bounce({0, 1, 0});
    ball->GetComponent<Aerivo::BounceScale>()->Bounce(1);
    Step(2);
    EXPECT_GT(ball->GetTransform()->LocalPosition().y, 2.5f);
    EXPECT_NE(ball->GetTransform()->LocalScale().x, 1.0f);
    Step(600);
    EXPECT_NEAR(ball->GetTransform()->LocalPosition().y, 2, 1e-2f);
    EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1, 1e-2f);

    // The pinwheel turns at a speed between its bounds.
    GameObject* pinwheel = Spawn("Pinwheel");
    ASSERT_NE(pinwheel, nullptr);
    Step(600);
    const float speed = std::abs(pinwheel->GetComponent<Aerivo::RotateTransform>()->CurrentRotationSpeed());
    EXPECT_GE(speed, 90 - 1e-2f);
    EXPECT_LE(speed, 180 + 1e-2f);

    // The cloud drifts left through the world and is let go far outside it.
    auto* world = GameObject::Create("World")->AddComponent<Aerivo::Terrain::WorldController>();
    Engine::Ref<GameObject> drifter(Spawn("DriftingCloud", {10, 5, 0}));
    ASSERT_TRUE(drifter);
    Step(60);
    ASSERT_TRUE(drifter);
    EXPECT_EQ(drifter->GetTransform()->Parent(), world->Transform());
    EXPECT_LT(drifter->GetTransform()->Position().x, 10 - 0.3f);
    EXPECT_GT(drifter->GetTransform()->Position().x, 10 - 0.9f);
    drifter->GetTransform()->SetPosition({-15.5f, 5, 0});
    Step(1);
    EXPECT_FALSE(drifter);

    // The plane knocks the balloon into the background, out of its and the fingers' reach.
    GameObject* balloon = Spawn("Balloon", {20, 0, 0});
    ASSERT_NE(balloon, nullptr);
    Step(1);
    auto* plane = Plane({20, 0, 0});
    plane->SetVelocity({10, 0});
    Step(3);
    EXPECT_TRUE(balloon->GetComponent<Aerivo::FlyingObjectSpringPositionAnchor>()->PushedToBackground());
    EXPECT_FALSE(balloon->GetComponent<Engine::BoxCollider2D>()->Enabled());
    Step(300);
    EXPECT_GE(balloon->GetTransform()->Position().z, 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(EffectsContentTest, TheHopperCarriesItsHatAlongTheMarkerTrackAndHopsWithItsSounds) {
    GameObject* hopper = Spawn("Hopper", {}, false);
    ASSERT_NE(hopper, nullptr);
    auto* animator = hopper->GetComponent<PelkMesh::MeshAnimator>();
    auto* marker = hopper->GetComponent<Aerivo::Utility::MarkerAnimator>();
    auto* audio = hopper->GetComponent<Aerivo::Utility::MeshAudioAnimator>();
    ASSERT_TRUE(animator && marker && audio);
    ASSERT_NE(marker->AnimatedTransform(), nullptr);
    EXPECT_EQ(marker->AnimatedTransform()->Parent(), hopper->GetTransform());
    const auto& track = marker->MarkerAnimation();
    ASSERT_TRUE(track);
    ASSERT_EQ(audio->AudioAnimations().size(), 2u);

    // The track has a frame per animation frame: the hat sits on the marker of the frame shown.
    Step(1);
    ASSERT_TRUE(animator->IsPlaying()) << "plays on its own";
    EXPECT_EQ(track->FrameCount(), animator->LastIndex() + 1);
    std::set<int> seen;
    std::set<std::string> heard;
    for (int i = 0; i < 45; ++i) {
        Step(1);
        const int frame = animator->CurrentIndex();
        seen.insert(frame);
        const PelkMesh::MarkerAnimationFrame pose = track->FrameAt(frame);
        EXPECT_NEAR(marker->AnimatedTransform()->LocalPosition().y, pose.Position.y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(std::remainder(marker->AnimatedTransform()->LocalEulerAngles().z - pose.Rotation, 360.0f), 0, 1e-2f)
            << "frame " << frame;
        for (auto* player : hopper->GetComponentsInChildren<PelkAudio::AudioPlayer>())
            if (player->Source()->IsPlaying() && player->Source()->Clip())
                heard.insert(player->Source()->Clip()->Name());
    }
    EXPECT_GE(seen.size(), 8u) << "the hop went through every frame";
    EXPECT_FALSE(heard.empty()) << "the leap and the landing are heard";
    for (const std::string& clip : heard)
        EXPECT_TRUE(clip == "pop" || clip == "chirp_up") << clip;

    // Each start takes the other track before either repeats.
    std::set<const PelkAudio::AudioAnimation*> tracks{audio->Animation().get()};
    animator->Stop();
    animator->Play(0);
    tracks.insert(audio->Animation().get());
    EXPECT_EQ(tracks.size(), 2u);
    EXPECT_EQ(Errors(), "");
}

// The sunflower and the pinwheel wake up when the plane flies through them: the flower's head turns and its two
// beams fade in, the wheel spins; both stop once it has gone.
TEST_F(EffectsContentTest, TheSunflowerAndThePinwheelAnswerThePlanePassingThrough) {
    GameObject* flower = Spawn("Sunflower", {0, 0, 0}, false);
    GameObject* wheel = Spawn("WindPinwheel", {20, 0, 0}, false);
    ASSERT_TRUE(flower && wheel);
    auto* sunflower = flower->GetComponent<Aerivo::Interactive::Sunflower>();
    auto* pinwheel = wheel->GetComponent<Aerivo::Interactive::Pinwheel>();
    ASSERT_TRUE(sunflower && pinwheel);
    ASSERT_EQ(sunflower->LightBeams().size(), 2u);
    ASSERT_NE(sunflower->Rotator(), nullptr);
    ASSERT_NE(pinwheel->Rotator(), nullptr);
    ASSERT_NE(pinwheel->Sound(), nullptr);
    ASSERT_NE(sunflower->Audio(), nullptr);
    Step(2);
    EXPECT_FALSE(sunflower->Rotator()->Rotate());
    EXPECT_FALSE(pinwheel->Rotator()->Rotate());

    Aerivo::Flying::PlaneController* plane = Plane({0, 1.5f, 0});
    plane->DisableFlight(); // held where the test puts it
    Step(60);
    EXPECT_TRUE(sunflower->Rotator()->Rotate());
    EXPECT_GT(sunflower->CurrentColor().a, 0.1f) << "the beams fade in";
    plane->GetTransform()->SetPosition({20, 2.2f, 0});
    Step(30);
    EXPECT_FALSE(sunflower->Rotator()->Rotate());
    EXPECT_TRUE(pinwheel->Rotator()->Rotate());
    plane->GetTransform()->SetPosition({40, 2.2f, 0});
    Step(30);
    EXPECT_FALSE(pinwheel->Rotator()->Rotate());
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
