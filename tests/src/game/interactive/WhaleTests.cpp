/*
 * Checks the whale's cycle of idling, being hit and blowing a water column, and the mesh and
 * rendering of that column. The plane's touch or a tap starts the hit animation, whose end leads
 * into the loop in which the column grows and the spray follows its tip. The loop lasts while the
 * plane stays near enough, then the whale returns to idle. Tests tell the phases apart by which
 * coroutine is running and which animator plays. The last two tests use the water blast without a
 * whale.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/game/flying/WaterBlast.h"
#include "src/game/interactive/ToggleSoundTrigger.h"
#include "src/game/interactive/Whale.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Aerivo::Flying::WaterBlast;
using Aerivo::Interactive::Whale;
using InteractiveTest::GameObject;
using InteractiveTest::Vector3;

// The parent is set without keeping the world position, and the given position is then applied as
// a local one, so it is always relative to the parent.
Engine::Transform* Child(const char* name, Engine::Transform* parent, const Vector3& at = {}) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(at);
    return object->GetTransform();
}

// A whale at the origin with its 2 x 2 trigger, a multiplexer over the 0.4 s "Idle", "Hit" and "Loop" animators,
// the spray emitter and a water blast whose anchors sit 1 unit either side of its tip.
class WhaleTest : public InteractiveTest::InteractiveTest {
protected:
    // Builds from the inside out: animators before the multiplexer, blast parts before the blast
    // is activated, and the whale last, so that it finds all of its parts when it is added.
    void SetUp() override {
        InteractiveTest::SetUp();
        GameObject* object = MakeTriggerObject("Whale");
        Engine::Transform* animation = Child("Animation", object->GetTransform());
        for (const char* key : {"Idle", "Hit", "Loop"}) {
            // Four frames at ten per second give the 0.4 s length. The key is what the multiplexer
            // later looks the animator up by.
            MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10), key);
            rig.object->GetTransform()->SetParent(animation, false);
        }
        animation->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        emitter = Child("Spray", object->GetTransform())
                      ->GetGameObject()
                      ->AddComponent<Aerivo::Particles::Emitter_WaterDrop>();
        // Starts switched off, so finding it enabled later proves that the whale turned it on.
        emitter->SetEnabled(false);
        Engine::Transform* blastObject = Child("Blast", object->GetTransform());
        // Inactive while the tip and its anchors are assigned, so the blast does not start up
        // without them.
        blastObject->GetGameObject()->SetActive(false);
        blast = blastObject->GetGameObject()->AddComponent<WaterBlast>();
        Engine::Transform* tip = Child("Tip", blastObject);
        blast->SetBlastTip(tip);
        blast->SetLeftBlastAnchor(Child("Left", tip, {-1, 0, 0}));
        blast->SetRightBlastAnchor(Child("Right", tip, {1, 0, 0}));
        blastObject->GetGameObject()->SetActive(true);
        whale = object->AddComponent<Whale>();
        Step();
    }
    // Goes through the whale's own multiplexer, so it works only after SetUp has added the whale.
    PelkMesh::MeshAnimator* Animator(const char* key) { return whale->Multiplexer()->GetAnimator(key); }
    // Starts the blast by a tap and runs through the hit animation up to the blast's first frame.
    void TapAndBlast() {
        // The wait is limited to 60 frames and stops at the first one in which the loop runs,
        // which lets a caller time the growth from its beginning. The ASSERT at the end leaves
        // only this helper, so the calling test carries on even if it fails.
        auto touch = std::make_shared<PelkTouch::Touch>();
        PelkTouch::TouchArea* area = whale->GetGameObject()->AddComponent<PelkTouch::TouchArea>();
        whale->OnTouchDown(*area, *touch);
        for (int frame = 0; frame < 60 && !whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop); ++frame)
            Step();
        ASSERT_TRUE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop));
    }
    void PlaneAt(const Vector3& position) { plane->GetTransform()->SetPosition(position); }

    Whale* whale = nullptr;
    WaterBlast* blast = nullptr;
    Aerivo::Particles::Emitter_WaterDrop* emitter = nullptr;
};

TEST_F(WhaleTest, ThePlanesTouchPlaysTheHitAndStartsAreRefusedInHitAndBlast) {
    EXPECT_TRUE(Animator("Idle")->IsPlaying()) << "idles from its first update";
    PlaneAt({-1, 0, 0}); // the wing only: any plane collider counts
    Step(2);
    ASSERT_TRUE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateHit));
    EXPECT_TRUE(Animator("Hit")->IsPlaying());
    Step(2);
    // Taken two frames into the hit, so that a replay would show as the index falling back.
    const int hitFrame = Animator("Hit")->CurrentIndex();
    whale->StartWaterBlast();
    EXPECT_EQ(Animator("Hit")->CurrentIndex(), hitFrame) << "a start in Hit does not replay the hit";

    // Long enough for the 0.4 s hit to finish and for the loop to take over.
    Step(40);
    ASSERT_TRUE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop));
    EXPECT_FALSE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateHit));
    EXPECT_TRUE(Animator("Loop")->IsPlaying());
    EXPECT_TRUE(emitter->Enabled());
    // The height before the refused start is the yardstick: a column begun anew would be lower one
    // frame later, not higher.
    const float height = whale->CurrentBlastAmount();
    EXPECT_GT(height, 0.0f);
    whale->StartWaterBlast();
    Step();
    EXPECT_FALSE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateHit)) << "a start in Blast is refused";
    EXPECT_GT(whale->CurrentBlastAmount(), height) << "the column did not start again from 0";
}

// The column stays while the plane is nearer than 18.5 to the point 4 above the whale: (-18, 0) is 18.44 away,
// (-18.1, 0) 18.54.
TEST_F(WhaleTest, TheColumnStaysWhileThePlaneIsWithinTheTurnOffDistanceOfThePointAboveTheWhale) {
    // Compared as squares, 18 * 18 + 4 * 4 = 340 is below 18.5 * 18.5 = 342.25, while 18.1 * 18.1
    // + 16 = 343.61 is above it. A tenth of a unit thus decides between staying and ending.
    PlaneAt({-18, 0, 0});
    TapAndBlast();
    // Many times the length of the hit, so a column with a fixed duration would be likely to have
    // ended by now.
    Step(120);
    EXPECT_TRUE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop)) << "kept indefinitely";
    PlaneAt({-18.1f, 0, 0});
    Step();
    EXPECT_FALSE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop)) << "ended on the next frame";
    EXPECT_TRUE(Animator("Idle")->IsPlaying());
}

TEST_F(WhaleTest, WithoutSwayTheColumnRisesAsFiveTimesOneMinusEToTheMinusThreeT) {
    // The sway would be added to the height, so it is turned off to compare the bare growth curve.
    whale->SetBlastOscillationAmount(0);
    // Six units from the point 4 above the whale, well within range, so the blast is not cut
    // short.
    PlaneAt({0, 10, 0});
    TapAndBlast();
    const float start = Engine::Time::Time() - Engine::Time::DeltaTime(); // the blast's first frame grew it once
    Step(60);
    const float t = Engine::Time::Time() - start;
    // After one second the curve gives 5 * (1 - 0.05), about 4.75. The tolerance leaves room for
    // growth that is worked out frame by frame instead of continuously.
    EXPECT_NEAR(whale->CurrentBlastAmount(), 5.0f * (1.0f - std::exp(-3.0f * t)), 0.08f);
    EXPECT_EQ(whale->BlastOscillation(), 0.0f);
    const Vector3 tip = blast->BlastTip()->LocalPosition();
    EXPECT_FLOAT_EQ(tip.y, whale->CurrentBlastAmount());
    // The tip widens in step with the height: at 2.5 of 5 its scale is 0.5, and it reaches 1 only
    // at full height.
    EXPECT_FLOAT_EQ(blast->BlastTip()->LocalScale().x, whale->CurrentBlastAmount() / 5.0f);
    EXPECT_NEAR((emitter->GetTransform()->Position() - blast->BlastTip()->Position()).Magnitude(), 0.0f, 1e-4f)
        << "the spray rides on the tip";
}

// With the plane gone the blast ends: tip at the spout at scale 0, emitter off; the column's upper corners follow
// the anchors (collapsed onto the tip) and its spout corners keep the exit thickness.
TEST_F(WhaleTest, WhenThePlaneLeavesTheTipSinksToTheSpoutAtScaleZeroAndTheSprayStops) {
    PlaneAt({0, 10, 0});
    TapAndBlast();
    Step(10);
    // About 40 units from the point above the whale, more than twice the turn-off distance.
    PlaneAt({-40, 0, 0});
    Step(2);
    EXPECT_FALSE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop));
    EXPECT_EQ(blast->BlastTip()->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(blast->BlastTip()->LocalScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(emitter->Enabled());
    // The first two corners are the fixed ones at the spout, 0.3 to either side. The other two
    // come from the anchors, which a tip at scale 0 pulls onto itself.
    const auto& vertices = blast->Mesh()->Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0], Vector3(-0.3f, 0, 0));
    EXPECT_EQ(vertices[1], Vector3(0.3f, 0, 0));
    EXPECT_NEAR(vertices[2].Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(vertices[3].Magnitude(), 0.0f, 1e-5f);
    // The plane is still far away here, so distance ends a running blast but does not prevent a
    // start.
    TapAndBlast(); // a new tap starts it again
}

// Whales placed from a template are copies: they keep what was authored (the toggle naming the copy's own) and
// start idle, with no routine of the original's.
TEST_F(WhaleTest, ACopyKeepsItsAuthoredFieldsAndStartsAfresh) {
    auto* toggle = Child("Column", whale->GetTransform())
                       ->GetGameObject()
                       ->AddComponent<Aerivo::Interactive::ToggleSoundTrigger>();
    whale->SetTurnOffDistance(7);
    whale->SetBlastDistance(3);
    whale->SetBlastOscillationAmount(0.5f);
    whale->SetBlastOscillationFrequency(2);
    whale->SetBlastHitSoundToggle(toggle);
    // Puts the original in its hit routine before copying, which gives the later check on the copy
    // something to catch.
    whale->StartWaterBlast();
    Whale* copy = Engine::Object::Instantiate(whale->GetGameObject())->GetComponent<Whale>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TurnOffDistance(), 7);
    EXPECT_EQ(copy->BlastDistance(), 3);
    EXPECT_EQ(copy->BlastOscillationAmount(), 0.5f);
    EXPECT_EQ(copy->BlastOscillationFrequency(), 2);
    ASSERT_NE(copy->BlastHitSoundToggle(), nullptr);
    // The reference must have been redirected to the copy's own child. A plain copy of the pointer
    // would name the toggle under the original whale.
    EXPECT_EQ(copy->BlastHitSoundToggle()->GetGameObject()->GetTransform()->Parent(), copy->GetTransform());
    EXPECT_FALSE(copy->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateHit));
    EXPECT_NE(copy->Multiplexer(), whale->Multiplexer()) << "its lookups find its own parts";
}

TEST(WaterBlastMeshTest, TheColumnIsAFourCornerQuadWithItsUvRunningUpTheColumn) {
    Aerivo::Flying::WaterBlast blast;
    // The arguments are half extents: 2 and 3 give corners at x -2 and 2 and y -3 and 3.
    Engine::Asset<Engine::Mesh> mesh = blast.CreateMesh(2, 3);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "WaterBlastMesh");
    EXPECT_EQ(mesh->Vertices(), (std::vector<Vector3>{{-2, -3, 0.01f}, {2, -3, 0.01f}, {2, 3, 0.01f}, {-2, 3, 0.01f}}));
    // Both triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Corners 0 and 1 are the bottom and have u 0, corners 2 and 3 are the top and have u 1. So u
    // runs along the height and v across the width.
    EXPECT_EQ(mesh->UV(), (std::vector<Engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(blast.Mesh(), mesh);
}

// Made with its material and colour, the column draws through a renderer of its own, and it and every renderer
// below it (inactive ones included) share the column's material and a block tinting "_Color".
class WaterBlastRendererTest : public Support::EngineTest {};

TEST_F(WaterBlastRendererTest, TheColumnAndEveryRendererBelowItShareTheMaterialAndTheColourBlock) {
    GameObject* object = GameObject::Create("Blast");
    // The material and colour have to be set before activation, when the blast makes its renderer
    // and hands both on.
    object->SetActive(false);
    std::vector<Engine::MeshRenderer*> children;
    for (const char* name : {"Tip", "Drop"}) {
        Engine::Transform* child = Child(name, object->GetTransform());
        children.push_back(child->GetGameObject()->AddComponent<Engine::MeshRenderer>());
    }
    // The "Drop" child is switched off to show that inactive renderers are reached as well.
    children.back()->GetGameObject()->SetActive(false);
    auto* blast = object->AddComponent<WaterBlast>();
    auto material = Engine::Material::Create();
    const Engine::Color colour(0.2f, 0.6f, 1, 0.8f);
    blast->SetWaterBlastMaterial(material);
    blast->SetColor(colour);
    object->SetActive(true);

    ASSERT_NE(blast->Renderer(), nullptr);
    EXPECT_EQ(blast->Renderer()->GetGameObject(), object);
    // Added only now because the blast's own renderer does not exist until activation. From here
    // it is checked like the children.
    children.push_back(blast->Renderer());
    for (Engine::MeshRenderer* renderer : children) {
        SCOPED_TRACE(renderer->GetGameObject()->Name());
        EXPECT_EQ(renderer->SharedMaterial(), material);
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor(WaterBlast::ColorProperty), colour);
    }
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SharedMesh(), blast->Mesh());
    EXPECT_EQ(blast->Mesh()->Vertices(), std::vector<Vector3>(4, Vector3(0, 0, 0.01f))) << "collapsed at first";
}

} // namespace
