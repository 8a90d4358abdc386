/*
 * Checks how a UFO chases, lights up and buffs a plane with its tractor beam. The fixture builds
 * both from scratch for each test; a test then sets or clears the target, directly or through a
 * trigger area, steps frames and reads the results back. Those results are spread over three
 * places: the beam's mesh vertices, the buff list and sums of the buff controller, and the playing
 * state of the hum. Setting a target starts the hum at once, while the buff and the beam follow in
 * the frames after it. Clearing the target undoes all of them in the same call.
 */
#include "BuffTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TractorBeam.h"
#include "src/game/flying/TractorBeamSliderEffectObject.h"
#include "src/game/flying/UFO.h"
#include "src/game/flying/UFOBeamAreaTrigger.h"
#include "src/game/flying/buffs/SpeedBuffRelativeDistanceFromObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cmath>

namespace {

using namespace BuffTest;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A UFO at (0, 10, 0) with its tractor-beam buff (radius 10, 0.2, 0.5), a beam area below it and a hum; a flying
// plane at the origin.
class UFOTest : public BuffTest::BuffTest {
public:
    UFO* ufo = nullptr;
    PlaneController* plane = nullptr;
    PelkAudio::AudioSetElement* hum = nullptr;
    Engine::GameObject* beamBuff = nullptr;

    // Base set-up comes first because the objects made here belong to the world it prepares. The
    // plane must be flying, or the controller refuses to buff it, as the last test shows.
    void SetUp() override {
        BuffTest::BuffTest::SetUp();
        beamBuff = MakeTemplate("Tractor beam buff");
        auto* pull = beamBuff->AddComponent<Buffs::SpeedBuffRelativeDistanceFromObject>();
        pull->SetRadius(10);
        pull->SetSpeedBoostMin(0.2f);
        pull->SetSpeedBoostMax(0.5f);

        Engine::GameObject* ufoObject = Engine::GameObject::Create("UFO");
        ufoObject->GetTransform()->SetPosition({0, 10, 0});
        ufoObject->AddComponent<PelkAudio::AudioSet>();
        Engine::GameObject* humObject = Engine::GameObject::Create(UFO::HumName);
        humObject->GetTransform()->SetParent(ufoObject->GetTransform(), false);
        hum = humObject->AddComponent<PelkAudio::AudioSetElement>();
        // One second of samples at 48000 per second. With looping on, a silent hum after 60 or
        // more frames means it was stopped, not that the clip ran out.
        hum->SetAudioClip(Engine::AudioClip::Create("whirr", std::vector<float>(48000, 0.1f), 1, 48000));
        hum->SetLoop(true);
        // Leaves room for several voices at once; the area test finds two players on this element.
        hum->SetMaxChannels(3);
        ufo = ufoObject->AddComponent<UFO>();
        // The owner handed over is an empty shared_ptr, so this handle takes no part in the
        // lifetime of the component, which stays with the template object.
        ufo->SetTractorBeamBuff(
            Engine::Asset<Buffs::SpeedBuffRelativeDistanceFromObject>(std::shared_ptr<void>(), pull));

        plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
        plane->SetIsFlying(true);
        // Held, so that only the test moves it.
        plane->DisableFlight();
        Step();
    }
    std::vector<Vector3> BeamVertices() { return ufo->GetTractorBeam()->Mesh()->Vertices(); }
    // Vertices 0 and 1 are the edge at the UFO, 2 and 3 the edge at the plane. The beam counts as
    // hidden when both edges have shrunk to a point, since the mesh itself stays in place.
    bool BeamHidden() {
        const std::vector<Vector3> v = BeamVertices();
        return v[0] == v[1] && v[2] == v[3];
    }
    bool Humming() { return hum->IsPlaying(); }
};

TEST_F(UFOTest, TheBeamIsMadeOnceAndSitsAtTheUFO) {
    TractorBeam* beam = ufo->GetTractorBeam();
    EXPECT_EQ(ufo->GetTractorBeam(), beam);
    EXPECT_EQ(beam->GetTransform()->Parent(), ufo->GetTransform());
    EXPECT_EQ(beam->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(beam->GetGameObject()->Name(), "TractorBeam");
    EXPECT_EQ(beam->Mesh()->Name(), "TractorBeamMesh");
    EXPECT_EQ(beam->Renderer()->SharedMaterial()->GetColor(), Engine::Color(0, 1, 0, 0.5f));
    EXPECT_FALSE(ufo->BuffApplied());
    // Idle: no target, no buff.
    Step(10);
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());
}

TEST_F(UFOTest, TheQuadAndItsBandsFollowTheirCorners) {
    // A fresh quad: corners (±1, ±0.2, 0.01), texture coordinates and two triangles.
    const Engine::Asset<Engine::Mesh> quad = TractorBeam::CreateMesh(1, 0.2f);
    EXPECT_EQ(quad->Vertices(),
              (std::vector<Vector3>{{-1, -0.2f, 0.01f}, {1, -0.2f, 0.01f}, {1, 0.2f, 0.01f}, {-1, 0.2f, 0.01f}}));
    EXPECT_EQ(quad->UV(), (std::vector<Engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(quad->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(TractorBeamSliderEffectObject::CreateMesh(1, 0.2f)->Normals().size(), 4u);

    TractorBeam* beam = ufo->GetTractorBeam();
    const std::vector<TractorBeamSliderEffectObject*> bands = beam->Effect();
    ASSERT_EQ(bands.size(), 10u);
    for (size_t i = 0; i < bands.size(); ++i) {
        // The ten bands start evenly spread, a tenth of the rail apart: band 0 at 0 (the UFO end),
        // band 9 at 0.9.
        EXPECT_FLOAT_EQ(bands[i]->CurrentPercentOverRail(), static_cast<float>(i) / 10) << i;
        EXPECT_FLOAT_EQ(bands[i]->CurrentVal(), static_cast<float>(i) * 0.125f) << i;
        EXPECT_EQ(bands[i]->GetTransform()->Parent(), beam->GetTransform());
        EXPECT_EQ(bands[i]->Color(), Engine::Color(0.2f, 1, 0.3f, 0.5f));
    }

    // Four units straight down to a plane facing right: 0.6 wide at the UFO, 1.2 wide along the plane's right.
    beam->UpdateBeam({0, 0, 0}, {0, -4, 0}, {2, 0, 0});
    ExpectNear(BeamVertices()[0], {-0.3f, 0, 0.1f});
    ExpectNear(BeamVertices()[1], {0.3f, 0, 0.1f});
    // The right vector passed in has length 2, yet the half width here is 0.6 and not 1.2, so only
    // its direction counts.
    ExpectNear(BeamVertices()[2], {0.6f, -4, -0.1f});
    ExpectNear(BeamVertices()[3], {-0.6f, -4, -0.1f});
    // One update has run, so the phase is a single frame's time times ten. At 60 frames a second
    // that is about 0.167, giving an alpha near 0.233; the formula keeps it between 0.2 and 0.4.
    const float pulse = Engine::Time::DeltaTime() * 10;
    EXPECT_NEAR(beam->Renderer()->PropertyBlock().GetColor("_Color").a, 0.2f + std::fabs(std::sin(pulse)) * 0.2f,
                1e-6f);

    // A band slides from the plane end to the UFO end in one second, on both rails.
    TractorBeamSliderEffectObject* band = bands[5];
    const float p = band->CurrentPercentOverRail();
    // Position 0 is the UFO end and 1 the plane end, so sliding toward the UFO lowers the value:
    // from 0.5 to about 0.483 after one frame.
    EXPECT_NEAR(p, 0.5f - Engine::Time::DeltaTime(), 1e-6f);
    const std::vector<Vector3> v = band->Mesh()->Vertices();
    // The left rail runs from (-0.3, 0, 0.1) to (-0.6, -4, -0.1), a difference of (-0.3, -4,
    // -0.2); the band's corner lies at share p of it.
    ExpectNear(v[0], Vector3(-0.3f, 0, 0.1f) + Vector3(-0.3f, -4, -0.2f) * p);
    ExpectNear(v[1], Vector3(0.3f, 0, 0.1f) + Vector3(0.3f, -4, -0.2f) * p);
    // The band's far edge sits 0.3 units further along the same rail, toward the plane.
    ExpectNear(v[3], v[0] + Vector3(-0.3f, -4, -0.2f).Normalized() * 0.3f);
    // These 59 updates and the one above make 60, a full second, so each band should be back where
    // it started.
    for (int frame = 1; frame < 60; ++frame) {
        Step();
        beam->UpdateBeam({0, 0, 0}, {0, -4, 0}, {1, 0, 0});
    }
    for (size_t i = 0; i < bands.size(); ++i) {
        const float expected = static_cast<float>(i) / 10;
        const float along = bands[i]->CurrentPercentOverRail();
        // Distance is measured around the loop: a band that should be at 0 but stands at 0.9999 is
        // off by 0.0001, not by 0.9999.
        EXPECT_NEAR(std::fmin(std::fabs(along - expected), 1 - std::fabs(along - expected)), 0, 1e-4f) << i;
        EXPECT_GE(along, 0);
        EXPECT_LT(along, 1);
    }

    // Three zero vectors collapse the quad and every band.
    beam->UpdateBeam({}, {}, {});
    EXPECT_TRUE(BeamHidden());
    const std::vector<Vector3> collapsed = bands[3]->Mesh()->Vertices();
    EXPECT_EQ(collapsed[0], collapsed[1]);
    EXPECT_EQ(collapsed[2], collapsed[3]);
}

TEST_F(UFOTest, TheUFODriftsAfterThePlaneAndHoldsItWithTheBuff) {
    ufo->SetTarget(plane);
    EXPECT_TRUE(Humming());
    Step(60);
    // A tenth of the way to the hover point (0, 2, 0.5) per second, eased each frame.
    const float left = std::pow(1.0f - 0.1f / 60, 60.0f);
    // Each of the 60 frames covers 0.1/60 of what remains, so about 0.905 of the way is left: y is
    // near 9.24 and z near 0.048.
    ExpectNear(ufo->GetTransform()->Position(), Vector3(0, 2 + 8 * left, 0.5f * (1 - left)), 1e-3f);
    EXPECT_TRUE(ufo->BuffApplied());
    ASSERT_EQ(Controller()->BuffsOf(plane).size(), 1u);
    Buffs::IBuff* buff = Controller()->BuffsOf(plane)[0];
    EXPECT_EQ(ufo->CurrentBuff(), buff);
    EXPECT_EQ(buff->BuffSource(), ufo->GetTransform());
    // 1.7 is 1 + 0.2 + 0.5, the template's two boost values added together.
    EXPECT_NEAR(Controller()->GetSpeedScale(plane), 1.7f, 1e-4f) << "directly under the UFO";
    // The underside turned toward the plane, the beam reaches it and ignores the UFO's tilt.
    EXPECT_LT(Vector3::Angle(ufo->GetTransform()->Up(), Vector3::Up()), 5.0f);
    EXPECT_EQ(ufo->GetTractorBeam()->GetTransform()->Rotation(), Engine::Quaternion::Identity());
    // With the beam's rotation held at identity, its local vertices can be compared directly with
    // a difference of world positions.
    const Vector3 reach = plane->GetTransform()->Position() - ufo->GetTransform()->Position();
    ExpectNear(BeamVertices()[2], reach + Vector3(0.6f, 0, -0.1f), 1e-3f);

    // The plane moves aside: the pull follows the distance, and only one buff is ever applied.
    plane->GetTransform()->SetPosition({5, 0, 0});
    Step();
    // The plane is now about 28 degrees off the line straight down from the UFO, which is still
    // within the beam's reach.
    EXPECT_EQ(Controller()->BuffsOf(plane).size(), 1u);
    EXPECT_LT(Controller()->GetRotationOffset(plane), 15.0f);
    EXPECT_GT(Controller()->GetRotationOffset(plane), 13.0f);

    // No frame is stepped from here on: the hum, the target, the buff and the beam must all be
    // gone when the call returns.
    ufo->ClearTarget();
    EXPECT_FALSE(Humming());
    EXPECT_EQ(ufo->BeamTarget(), nullptr);
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());
    EXPECT_TRUE(BeamHidden());
}

TEST_F(UFOTest, TheBeamBreaksOffPastItsAngleAndComesBack) {
    ufo->GetTransform()->SetPosition({20, 5, 0}); // 76 degrees from straight above the plane
    ufo->SetTarget(plane);
    // Five frames of drift shift the UFO by less than one percent of its way, so the angle stays
    // close to 76 degrees.
    Step(5);
    EXPECT_FALSE(ufo->BuffApplied());
    EXPECT_TRUE(BeamHidden());
    EXPECT_EQ(ufo->BeamTarget(), plane) << "still held";

    // Now only about 20 degrees off. The target was kept while the beam was broken, so the buff
    // returns without another SetTarget.
    plane->GetTransform()->SetPosition({18, 0, 0});
    Step();
    EXPECT_TRUE(ufo->BuffApplied());
    EXPECT_FALSE(BeamHidden());
    plane->GetTransform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_FALSE(ufo->BuffApplied());
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());
    EXPECT_TRUE(BeamHidden());

    // Leaving while broken off removes nothing more and hides the beam.
    ufo->ClearTarget();
    EXPECT_TRUE(BeamHidden());
    EXPECT_FALSE(Humming());
}

TEST_F(UFOTest, EachPlaneColliderInTheAreaSetsTheTargetAndTheFirstToLeaveClearsIt) {
    Engine::GameObject* area = Engine::GameObject::Create("Beam area");
    area->GetTransform()->SetParent(ufo->GetTransform(), false);
    // The UFO is at height 10, so the 6 by 6 box is centred on (0, 2) and spans about -3 to 3 in x
    // and -1 to 5 in y.
    area->GetTransform()->SetLocalPosition({0, -8, 0});
    auto* box = area->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({6, 6});
    box->SetIsTrigger(true);
    auto* trigger = area->AddComponent<UFOBeamAreaTrigger>();
    EXPECT_EQ(trigger->UFO(), ufo);

    plane->GetTransform()->SetPosition({30, 2, 0});
    // Kinematic, so that gravity does not pull the plane away; the wing and tail colliders below
    // are children of this body.
    plane->GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::GameObject* wing = Engine::GameObject::Create("Wing");
    wing->GetTransform()->SetParent(plane->GetTransform(), false);
    wing->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
    Engine::GameObject* tail = Engine::GameObject::Create("Tail");
    tail->GetTransform()->SetParent(plane->GetTransform(), false);
    tail->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
    // Something else flying through is no plane.
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
    bird->GetTransform()->SetPosition({0, 2, 0});
    Step(5);
    EXPECT_EQ(ufo->BeamTarget(), nullptr);

    plane->GetTransform()->SetPosition({0, 2, 0});
    Step(5);
    EXPECT_EQ(ufo->BeamTarget(), plane);
    // Wing and tail enter separately and each entry sets the target again, which starts a second
    // voice.
    EXPECT_EQ(hum->AudioPlayers().size(), 2u) << "the hum was played once per collider";
    EXPECT_TRUE(ufo->BuffApplied());

    // Moves the tail alone to x = 20, outside the box, while the wing stays in the middle of it.
    tail->GetTransform()->SetLocalPosition({20, 0, 0});
    Step(5);
    EXPECT_EQ(ufo->BeamTarget(), nullptr) << "the wing is still inside, yet the target is gone";
    EXPECT_FALSE(ufo->BuffApplied());
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());
    // Clearing the target once silences both voices.
    EXPECT_FALSE(Humming());
}

TEST_F(UFOTest, NothingIsAppliedWithoutABuffTemplateOrWhileThePlaneCannotBeBuffed) {
    plane->SetIsFlying(false);
    ufo->SetTarget(plane);
    Step(3);
    EXPECT_FALSE(ufo->BuffApplied()) << "no buff came back";
    // SetTarget is not called again: the UFO keeps its target and asks the controller anew in the
    // next frame.
    plane->SetIsFlying(true);
    Step();
    EXPECT_TRUE(ufo->BuffApplied()) << "tried again on the next frame";
    ufo->ClearTarget();

    ufo->SetTractorBeamBuff(nullptr);
    ufo->SetTarget(plane);
    Step(3);
    EXPECT_FALSE(ufo->BuffApplied());
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());

    // Without an audio set the UFO is silent.
    Engine::GameObject* quiet = Engine::GameObject::Create("Quiet UFO");
    // This UFO has no buff template either, and no frame runs between the two calls, so they must
    // cope with a bare object.
    UFO* silent = quiet->AddComponent<UFO>();
    silent->SetTarget(plane);
    silent->ClearTarget();
    EXPECT_EQ(silent->BeamTarget(), nullptr);
}

} // namespace
