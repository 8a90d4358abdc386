#include "AuthoredFields.h"
#include "EngineTest.h"

#include "src/game/PlaneMultiplexer.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/MarkerAnimator.h"
#include "src/game/utility/RandomMeshAnimationSource.h"
#include "src/mesh/MarkerAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::PlaneType;
using Aerivo::Utility::MarkerAnimator;
using Engine::GameObject;
using Engine::Vector3;

class AnimationHelpersTest : public Support::EngineTest {};

TEST_F(AnimationHelpersTest, ATrackFollowsFramesWhenTheCountsMatchAndProgressOtherwise) {
    struct Case {
        int trackFrames, animatorFrames, currentIndex;
        float progress;
        int expected;
    };
    const Case cases[] = {
        {10, 10, 7, 0.5f, 7},                       // as many frames: frame by frame, whatever the progress says
        {2, 10, 4, 0.5f, 0},                        // half way: still the first (halves go to the even frame)
        {2, 10, 5, 0.51f, 1},                       // just past half way: the second
        {3, 10, 0, 0.25f, 0},                       // 0.5 rounds to the even 0
        {3, 10, 0, 0.75f, 2},                       // 1.5 rounds to the even 2
        {5, 10, 9, 1.0f, 4},  {0, 10, 3, 0.3f, -1}, // an empty track reads nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerAnimator::FrameIndex(c.trackFrames, c.animatorFrames, c.currentIndex, c.progress), c.expected)
            << c.trackFrames << " " << c.progress;
}

// Records the shift calls it is told.
class ShiftRecorder : public Engine::Behaviour, public Aerivo::Flying::IShiftable {
public:
    void PreShift() override { Calls.push_back("pre"); }
    void PostShift() override { Calls.push_back("post"); }
    void Shift(Engine::Vector2) override { Calls.push_back("shift"); }
    std::vector<std::string> Calls;
};

TEST_F(AnimationHelpersTest, AMarkerMovesTurnsAndScalesItsTransformBetweenPreAndPostShift) {
    GameObject* object = GameObject::Create("Creature");
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    ASSERT_EQ(animator->LastIndex(), 0) << "one frame without an animation";
    GameObject* target = GameObject::Create("Hand");
    target->GetTransform()->SetParent(object->GetTransform(), false);
    auto* recorder = GameObject::Create("Held")->AddComponent<ShiftRecorder>();
    recorder->GetTransform()->SetParent(target->GetTransform(), false);

    auto track = std::make_shared<PelkMesh::MarkerAnimation>();
    PelkMesh::MarkerAnimationFrame frame;
    frame.Position = {2, 3};
    frame.Rotation = 30;
    frame.Scale = {2, 4};
    track->SetFrames({frame});

    struct Case {
        const char* fields;
        Vector3 position;
        float angle;
        Vector3 scale;
    };
    const Case cases[] = {
        {R"({"m_PositionOffset": [1, 0, 0]})", {3, 3, 0}, 30, {2, 4, 1}},
        {R"({"m_Position": false, "m_Rotation": false, "m_Scale": false})", {0, 0, 0}, 0, {1, 1, 1}},
        {R"({"m_Lerp": true, "m_Rotation": false, "m_Scale": false})", {0, 0, 0}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        target->GetTransform()->SetLocalPosition({});
        target->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
        target->GetTransform()->SetLocalScale(Vector3::One());
        recorder->Calls.clear();
        auto* marker = Support::AddAuthored<MarkerAnimator>(object, c.fields);
        marker->SetMarkerAnimation(track);
        marker->SetAnimatedTransform(target->GetTransform());
        marker->OnMeshAnimatorJump(animator);
        EXPECT_EQ(target->GetTransform()->LocalPosition(), c.position) << c.fields;
        EXPECT_NEAR(target->GetTransform()->LocalEulerAngles().z, c.angle, 1e-3f) << c.fields;
        EXPECT_EQ(target->GetTransform()->LocalScale(), c.scale) << c.fields;
        EXPECT_EQ(recorder->Calls, (std::vector<std::string>{"pre", "post"})) << c.fields;
        Engine::Object::DestroyImmediate(marker);
    }
}

TEST_F(AnimationHelpersTest, ALerpingMarkerEasesTowardTheMarker) {
    GameObject* object = GameObject::Create("Creature");
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    auto track = std::make_shared<PelkMesh::MarkerAnimation>();
    PelkMesh::MarkerAnimationFrame frame;
    frame.Position = {6, 0};
    track->SetFrames({frame});
    auto* marker = Support::AddAuthored<MarkerAnimator>(object, R"({"m_Lerp": true})");
    marker->SetMarkerAnimation(track);
    marker->SetAnimatedTransform(object->GetTransform());
    marker->OnMeshAnimatorPlay(animator);
    StepWithDelta(1.0 / 28); // half way
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 3, 1e-4f);
}

TEST_F(AnimationHelpersTest, AMarkerWithoutTrackOrTransformDoesNothing) {
    GameObject* object = GameObject::Create("Creature");
    object->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    auto* marker = object->AddComponent<MarkerAnimator>();
    marker->OnMeshAnimatorJump(animator);
    marker->SetAnimatedTransform(object->GetTransform());
    marker->OnMeshAnimatorJump(animator);
    marker->SetMarkerAnimation(std::make_shared<PelkMesh::MarkerAnimation>());
    marker->OnMeshAnimatorStop(animator);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(1, 1, 0));
}

TEST_F(AnimationHelpersTest, TheSourceGetsOneOfTheAnimationsAtRandomAndAnEmptyListLeavesIt) {
    const auto walk = std::make_shared<PelkMesh::MeshAnimation>();
    const auto run = std::make_shared<PelkMesh::MeshAnimation>();
    int walks = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* object = GameObject::Create("Creature");
        auto* source = object->AddComponent<PelkMesh::MeshAnimationSource>();
        object->AddComponent<Aerivo::Utility::RandomMeshAnimationSource>()->SetMeshAnimations({walk, run});
        Step(1);
        ASSERT_TRUE(source->Animation() == walk.get() || source->Animation() == run.get());
        walks += source->Animation() == walk.get();
        GameObject::DestroyImmediate(object);
    }
    EXPECT_GT(walks, 70);
    EXPECT_LT(walks, 130);

    GameObject* object = GameObject::Create("Still");
    auto* source = object->AddComponent<PelkMesh::MeshAnimationSource>();
    source->SetAnimation(walk);
    object->AddComponent<Aerivo::Utility::RandomMeshAnimationSource>();
    Step(1);
    EXPECT_EQ(source->Animation(), walk.get());
}

class MultiplexerTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        multiplexer = GameObject::Create("Planes")->AddComponent<Aerivo::PlaneMultiplexer>();
        for (const char* type : {"JumboJet", "TinyJet", "JumboJet"}) {
            GameObject* child = GameObject::Create(type);
            child->GetTransform()->SetParent(multiplexer->GetTransform(), false);
            planes.push_back(Support::AddAuthored<Aerivo::Flying::PlaneController>(
                child, std::string(R"({"m_PlaneType": ")") + type + "\"}"));
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* plane : planes)
            shown.push_back(plane->GetGameObject()->ActiveSelf());
        return shown;
    }
    Aerivo::PlaneMultiplexer* multiplexer = nullptr;
    std::vector<Aerivo::Flying::PlaneController*> planes;
};

TEST_F(MultiplexerTest, ItShowsOnlyThePlanesOfItsTypeAndHoldsTheLastOne) {
    multiplexer->SetPlaneType(PlaneType::JumboJet);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(multiplexer->Plane(), planes[2]);
    multiplexer->SetPlaneType(PlaneType::TinyJet);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(multiplexer->PlaneType(), PlaneType::TinyJet);
    EXPECT_EQ(multiplexer->Find(PlaneType::JumboJet), planes[0]) << "found, not switched";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    multiplexer->SetPlaneType(PlaneType::Unknown);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(multiplexer->Plane(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

} // namespace
