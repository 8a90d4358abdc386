/*
 * Checks how a mesh animator turns elapsed time into frames, and how it builds and keeps the child
 * objects that show its layers. Tests drive engine frames with StepWithDelta, or call the animator
 * directly, and then compare its index, the names of the shown meshes and the recorder's texts.
 * Each text holds the event, the index at that moment and "playing" if the animator was playing
 * when the event was sent, so the texts fix both the order of events and the state listeners see.
 * Destroyed children linger until the end of the frame, which several checks rely on.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/mesh/MeshAnimatorLayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

using Engine::GameObject;
using MeshTest::MakeAnimation;
using MeshTest::MakeRig;
using MeshTest::ShownMeshes;
using PelkMesh::MeshAnimator;
using Strings = std::vector<std::string>;

namespace {

class MeshAnimatorTest : public Support::EngineTest {};

TEST_F(MeshAnimatorTest, TenFramesPerSecondShowsEachFrameForOneIntervalThenCompletes) {
    auto rig = MakeRig(MakeAnimation(3, 2, 10));
    // Three frames at 10 per second last 3 / 10 = 0.3 s.
    EXPECT_FLOAT_EQ(rig.animator->Duration(), 0.3f);
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f0l0", "f0l1"}));
    rig.animator->Play();
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Play 0 playing"}));

    // Frames of 0.05 s: the index after each.
    const int expected[] = {0, 1, 1, 2, 2, 2};
    // Two engine frames make up one animation frame: the index turns 1 after 0.10 s and 2 after
    // 0.20 s. The last frame then gets its full interval too, so completion comes at 0.30 s, with
    // i at 5.
    for (int i = 0; i < 6; ++i) {
        StepWithDelta(0.05);
        SCOPED_TRACE(i);
        EXPECT_EQ(rig.animator->CurrentIndex(), expected[i]);
        EXPECT_EQ(rig.animator->IsComplete(), i == 5);
    }
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f2l0", "f2l1"}));
    // Completion is heard as a Stop on the last frame. The text lacks "playing", so the flag is
    // already off when listeners are told.
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Play 0 playing", "Jump 1 playing", "Jump 2 playing", "Stop 2"}));
    EXPECT_FALSE(rig.animator->IsPlaying());
    Step(2);
    EXPECT_FALSE(rig.animator->IsStepping());
}

TEST_F(MeshAnimatorTest, ALongFrameShowsEveryFrameInBetweenAndKeepsTheRemainder) {
    // Lets the 0.35 s delta below through whole, since the engine cuts longer frames down to this
    // limit.
    Engine::Time::SetMaximumDeltaTime(1.0f);
    auto rig = MakeRig(MakeAnimation(10, 1, 10));
    rig.animator->Play();
    rig.recorder->m_Entries.clear();
    StepWithDelta(0.35);
    ASSERT_EQ(rig.recorder->Texts(), (Strings{"Jump 1 playing", "Jump 2 playing", "Jump 3 playing"}));
    // Every jump carries the current engine frame count, so all three happened within the one long
    // frame.
    for (const auto& entry : rig.recorder->m_Entries)
        EXPECT_EQ(entry.frame, Engine::Time::FrameCount());
    // 0.35 s less three intervals of 0.1 s leaves 0.05 s, which counts towards the next frame.
    EXPECT_NEAR(rig.animator->ElapsedTime(), 0.05f, 1e-5f);
}

TEST_F(MeshAnimatorTest, FixedModeStepsByTheTargetFrameRate) {
    struct Case {
        int targetFrameRate;
        int indexAfterThreeFrames; // at 60 frames per second, whatever the frame time
    };
    // The engine stores a target of 0 as unset (-1), so Fixed mode then steps 1/60 s too.
    const Case cases[] = {{-1, 3}, {30, 6}, {0, 3}, {60, 3}};
    // The animation runs at 60 frames per second. A target of 30 gives steps of 1/30 s, two frames
    // each, so three engine frames reach index 6; steps of 1/60 s reach index 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetFrameRate);
        Engine::Application::SetTargetFrameRate(c.targetFrameRate);
        auto rig = MakeRig(MakeAnimation(20, 1, 60));
        rig.animator->SetFramerate(PelkMesh::MeshAnimatorFramerate::Fixed);
        rig.animator->Play();
        // A quarter of a second would be 15 animation frames per step if real time counted, so the
        // small expected indices show that it does not.
        for (int i = 0; i < 3; ++i)
            StepWithDelta(0.25);
        EXPECT_EQ(rig.animator->CurrentIndex(), c.indexAfterThreeFrames);
        EXPECT_TRUE(rig.animator->IsPlaying());
        // Removed at once, so that this rig does not keep running beside the next case's.
        GameObject::DestroyImmediate(rig.object);
    }
}

TEST_F(MeshAnimatorTest, EndsWrapWhenLoopingAndCompleteOtherwise) {
    struct Case {
        const char* name;
        bool loop;
        bool reverse;
        int from;
        int expected;
        bool complete;
    };
    const Case cases[] = {
        {"forward loop wraps to 0", true, false, 2, 0, false},
        {"reverse loop wraps to the last", true, true, 0, 2, false},
        {"reverse once completes at 0", false, true, 0, 0, true},
        {"forward once completes at the last", false, false, 2, 2, true},
        {"reverse steps down", false, true, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = MakeRig(MakeAnimation(3, 1, 10));
        rig.animator->SetIsLoop(c.loop);
        // The steps are made by hand without Play, which tests the rule at the ends apart from any
        // timing.
        rig.animator->Jump(c.from);
        if (c.reverse)
            rig.animator->StepReverse(1);
        else
            rig.animator->StepForward(1);
        EXPECT_EQ(rig.animator->CurrentIndex(), c.expected);
        EXPECT_EQ(rig.animator->IsComplete(), c.complete);
        GameObject::DestroyImmediate(rig.object);
    }
}

TEST_F(MeshAnimatorTest, PlayAtTheEndRewindsSilentlyThenAnnouncesPlay) {
    auto rig = MakeRig(MakeAnimation(3, 1, 10));
    // Puts the animator on its last frame, the end when playing forward.
    rig.animator->Jump(2);
    rig.recorder->m_Entries.clear();
    rig.animator->Play();
    // "Jump 0" has no "playing", so the rewind happens before the playing flag is set; listeners
    // hear it as an ordinary jump.
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Jump 0", "Play 0 playing"}));

    rig.recorder->m_Entries.clear();
    rig.animator->Play(); // already playing
    EXPECT_TRUE(rig.recorder->Texts().empty());

    // In reverse, frame 0 is the end. The Stop that follows is needed because Play does nothing
    // while already playing.
    rig.animator->Reverse();
    rig.animator->Stop();
    rig.recorder->m_Entries.clear();
    rig.animator->Play(); // reverse from frame 0 rewinds to the last
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Jump 2", "Play 2 playing"}));
}

TEST_F(MeshAnimatorTest, StopJumpAndTheirNotifications) {
    auto rig = MakeRig(MakeAnimation(8, 1, 10));
    rig.animator->Play();
    rig.recorder->m_Entries.clear();
    rig.animator->Stop(5);
    // Stop is announced first, still with the old index 0, and only then comes the jump to 5.
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Stop 0", "Jump 5"}));

    rig.recorder->m_Entries.clear();
    // Takes the mesh away behind the animator's back, so its return below proves that a jump to
    // the current frame applies the meshes again.
    rig.animator->Layers()[0]->ApplyMesh(nullptr);
    rig.animator->Jump(5); // the frame already shown: no notification, the meshes again
    EXPECT_TRUE(rig.recorder->Texts().empty());
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f5l0"}));

    rig.animator->Stop(); // not playing: nothing
    EXPECT_TRUE(rig.recorder->Texts().empty());
    // Without looping, an index below the range is clamped to 0 instead of wrapping.
    rig.animator->Jump(-4);
    EXPECT_EQ(rig.animator->CurrentIndex(), 0);
}

TEST_F(MeshAnimatorTest, DisablingPausesAndEnablingResumes) {
    auto rig = MakeRig(MakeAnimation(10, 1, 10));
    rig.animator->Play();
    StepWithDelta(0.1);
    EXPECT_EQ(rig.animator->CurrentIndex(), 1);
    rig.animator->SetEnabled(false);
    // Being disabled ends the stepping but keeps the playing flag, which is how enabling knows to
    // resume.
    EXPECT_TRUE(rig.animator->IsPlaying());
    EXPECT_FALSE(rig.animator->IsStepping());
    for (int i = 0; i < 3; ++i)
        StepWithDelta(0.1);
    EXPECT_EQ(rig.animator->CurrentIndex(), 1);
    rig.animator->SetEnabled(true);
    EXPECT_TRUE(rig.animator->IsStepping());
    // The 0.3 s spent disabled is not made up: one more interval moves the index from 1 to 2 only.
    StepWithDelta(0.1);
    EXPECT_EQ(rig.animator->CurrentIndex(), 2);

    // An inactive object starts nothing (and logs nothing); activation resumes.
    rig.object->SetActive(false);
    rig.animator->Play();
    // The Play request is remembered although nothing steps yet, so activating the object is
    // enough to start it.
    EXPECT_FALSE(rig.animator->IsStepping());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
    rig.object->SetActive(true);
    EXPECT_TRUE(rig.animator->IsStepping());
}

TEST_F(MeshAnimatorTest, LosingTheAnimationStopsAtTheNextStep) {
    auto rig = MakeRig(MakeAnimation(10, 2, 10));
    rig.animator->Play();
    StepWithDelta(0.1);
    rig.recorder->m_Entries.clear();
    rig.source->SetAnimation(nullptr); // the pull destroys the layer children
    // The pull resets the index at once, but the animator still counts as playing until its next
    // step finds no animation.
    EXPECT_EQ(rig.animator->CurrentIndex(), 0);
    StepWithDelta(0.1);
    EXPECT_EQ(rig.recorder->Texts(), (Strings{"Stop 0"}));
    EXPECT_FALSE(rig.animator->IsPlaying());
    EXPECT_EQ(rig.animator->GetTransform()->ChildCount(), 0);
    // Minus one marks the lack of an animation, while the last index and the progress fall back to
    // 0.
    EXPECT_FLOAT_EQ(rig.animator->Duration(), -1.0f);
    EXPECT_EQ(rig.animator->LastIndex(), 0);
    EXPECT_FLOAT_EQ(rig.animator->Progress(), 0.0f);
}

// Degenerate rates and lengths never divide by zero and never spin, and no frame is ever skipped: a long engine
// frame shows every frame it covers, as many as the engine's maximum frame time lets it cover.
TEST_F(MeshAnimatorTest, DegenerateAnimationsStayBoundedAndLongFramesSkipNothing) {
    struct Case {
        const char* name;
        int frames;
        int framesPerSecond;
        bool loop;
        double delta;
        float maximumDelta;
        int expectedJumps;
        bool playingAfter;
    };
    // Read before the loop overwrites the limit, so that the last case runs with the engine's own
    // value.
    const float defaultMaximum = Engine::Time::MaximumDeltaTime();
    const Case cases[] = {
        {"0 frames per second never advances", 5, 0, false, 0.2, 100.0f, 0, true},
        {"0 frames completes at once", 0, 10, false, 0.2, 100.0f, 0, false},
        {"looping over 0 frames stays put", 0, 10, true, 0.2, 100.0f, 0, true},
        {"an ordinary long frame skips nothing", 100, 60, true, 0.3, 100.0f, 18, true},
        {"a 50 s frame shows all its 3000 frames", 1000, 60, true, 50.0, 100.0f, 3000, true},
        {"the engine's maximum frame time bounds a frame", 1000, 60, true, 50.0, defaultMaximum,
         static_cast<int>(std::floor(defaultMaximum * 60)), true},
    };
    // The expected jumps are the time allowed multiplied by the rate: 0.3 s at 60 gives 18, and 50
    // s at 60 gives 3000, three full rounds of 1000 frames. In the last case the limit replaces
    // the 50 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetMaximumDeltaTime(c.maximumDelta);
        auto rig = MakeRig(MakeAnimation(c.frames, 1, c.framesPerSecond));
        rig.animator->SetIsLoop(c.loop);
        rig.animator->Play();
        // Drops the entries from Play, so that only jumps made by the timed step are counted.
        rig.recorder->m_Entries.clear();
        StepWithDelta(c.delta);
        size_t jumps = 0;
        // A search that may only match at position 0 is a test for the prefix "Jump".
        for (const auto& text : rig.recorder->Texts())
            jumps += text.rfind("Jump", 0) == 0 ? 1 : 0;
        EXPECT_EQ(jumps, static_cast<size_t>(c.expectedJumps));
        EXPECT_EQ(rig.animator->IsPlaying(), c.playingAfter);
        // An unguarded division by a zero rate or a zero length would show up here as infinity or
        // not-a-number.
        EXPECT_TRUE(std::isfinite(rig.animator->ElapsedTime()));
        EXPECT_TRUE(std::isfinite(rig.animator->Duration()));
        EXPECT_TRUE(std::isfinite(rig.animator->Progress()));
        EXPECT_GE(rig.animator->ElapsedTime(), 0.0f);
        // Five frames without looping clamp 7 to 4, and 100 looping frames keep 7. With no frames
        // the upper bound is -1, so the outer maximum brings the result to 0, looping or not.
        EXPECT_EQ(rig.animator->Normalize(7),
                  c.loop && c.frames > 0 ? 7 % c.frames : std::max(0, std::min(7, c.frames - 1)));
        GameObject::DestroyImmediate(rig.object);
    }
}

TEST_F(MeshAnimatorTest, IndexArithmetic) {
    auto rig = MakeRig(MakeAnimation(4, 1, 10));
    struct Case {
        bool loop;
        int index;
        int normalized;
    };
    // With four frames, looping takes 9 to 1 and -1 to 3; the C++ remainder of -1 by 4 is -1, so
    // negative indices need more than a plain remainder. Without looping, 9 is clamped to 3 and -2
    // to 0.
    const Case cases[] = {{true, 4, 0}, {true, -1, 3}, {true, 9, 1}, {false, 9, 3}, {false, -2, 0}};
    for (const Case& c : cases) {
        rig.animator->SetIsLoop(c.loop);
        EXPECT_EQ(rig.animator->Normalize(c.index), c.normalized) << c.loop << " " << c.index;
    }
    // The ratio is the index over the frame count, 4 / 4 here, so 1.0 stands for the end of the
    // last frame.
    EXPECT_FLOAT_EQ(rig.animator->IndexToRatio(4), 1.0f);
    EXPECT_FLOAT_EQ(rig.animator->IndexToRatio(2), 0.5f);
    // 1.0 times 4 would be index 4, one past the end, so the result is held at 3.
    EXPECT_EQ(rig.animator->RatioToIndex(1.0f), 3);
    EXPECT_EQ(rig.animator->RatioToIndex(0.5f), 2);
    EXPECT_EQ(rig.animator->RatioToIndex(-3.0f), 0);
    // Turning not-a-number into an integer is undefined in C++, so this input needs its own
    // answer, 0.
    EXPECT_EQ(rig.animator->RatioToIndex(std::nanf("")), 0);
    rig.animator->Jump(3);
    // Progress divides by the last index, not by the count: frame 3 gives 3 / 3 and frame 1 gives
    // 1 / 3.
    EXPECT_FLOAT_EQ(rig.animator->Progress(), 1.0f);
    rig.animator->Jump(1);
    EXPECT_NEAR(rig.animator->Progress(), 1.0f / 3.0f, 1e-6f);

    auto single = MakeRig(MakeAnimation(1, 1, 10), "Single");
    // With one frame the last index is 0, and the progress is 0 instead of 0 / 0.
    EXPECT_FLOAT_EQ(single.animator->Progress(), 0.0f);
}

TEST_F(MeshAnimatorTest, BuildKeepsTheLowestChildOfEachNameAndMakesTheMissingLayers) {
    GameObject* object = GameObject::Create("Rig");
    auto child = [&](const char* name, bool withLayer) {
        GameObject* c = GameObject::Create(name);
        c->GetTransform()->SetParent(object->GetTransform(), false);
        if (withLayer) c->AddComponent<PelkMesh::MeshAnimatorLayer>();
        return c;
    };
    // The children are made before the animator because adding it builds the layers at once, from
    // whatever children it finds.
    GameObject* firstL0 = child("L0000", true);
    // Well named, but its index 2 is outside the animation's two layers, so the build discards it.
    GameObject* l2 = child("L0002", true);
    GameObject* secondL0 = child("L0000", true);
    // Carries the layer component but not a valid layer name, which takes four digits, so it is
    // discarded as well.
    GameObject* l7 = child("L7", true);
    GameObject* plain = child("L0001", false); // no layer component: left alone
    object->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(MakeAnimation(3, 2, 10));
    auto* animator = object->AddComponent<MeshAnimator>();

    ASSERT_EQ(animator->Layers().size(), 2u);
    // Of two children with the same name, the later sibling is kept.
    EXPECT_EQ(animator->Layers()[0]->GetGameObject(), secondL0);
    GameObject* created = animator->Layers()[1]->GetGameObject();
    EXPECT_EQ(created->Name(), "L0001");
    EXPECT_NE(created, plain);
    EXPECT_TRUE(firstL0->IsDestroyPending());
    EXPECT_TRUE(l2->IsDestroyPending());
    EXPECT_TRUE(l7->IsDestroyPending());
    EXPECT_FALSE(secondL0->IsDestroyPending());
    EXPECT_EQ(created->GetTransform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(created->Layer(), 0);
    // The animator leaves the children where they are: the new layer is appended after them.
    EXPECT_EQ(secondL0->GetTransform()->GetSiblingIndex(), 2);
    // Five older children come before it, counting the three that are only marked for destruction
    // and leave at the end of the frame.
    EXPECT_EQ(created->GetTransform()->GetSiblingIndex(), 5);
    EXPECT_EQ(ShownMeshes(animator), (Strings{"f0l0", "f0l1"}));

    Step(1);
    Strings names;
    for (Engine::Transform* t : object->GetTransform()->Children())
        names.push_back(t->GetGameObject()->Name());
    EXPECT_EQ(names, (Strings{"L0000", "L0001", "L0001"})); // the kept layer, the plain child, the new layer

    // Forced, every layer child is made anew.
    animator->Build(true);
    Step(1);
    // Two new layers and the plain child; even a forced build leaves alone a child that has no
    // layer component.
    EXPECT_EQ(object->GetTransform()->ChildCount(), 3);
    EXPECT_NE(animator->Layers()[0]->GetGameObject(), secondL0);
}

TEST_F(MeshAnimatorTest, LayerNames) {
    struct Case {
        int index;
        const char* name;
        int back;
    };
    // Four digits are a minimum when writing but an exact length when reading, so 10000 becomes
    // "L10000" and reads back as -1.
    const Case cases[] = {{0, "L0000", 0}, {7, "L0007", 7}, {1234, "L1234", 1234}, {10000, "L10000", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(PelkMesh::AbstractMeshAnimatorLayer::IndexToName(c.index), c.name);
        EXPECT_EQ(PelkMesh::AbstractMeshAnimatorLayer::NameToIndex(c.name), c.back);
    }
    EXPECT_FALSE(PelkMesh::AbstractMeshAnimatorLayer::IndexToName(-1).has_value());
    // Too short, lower case, too long, a prefix, a letter among the digits and an empty name are
    // all refused with -1.
    for (const char* name : {"L7", "l0001", "L00001", "XL0001", "L000a", ""})
        EXPECT_EQ(PelkMesh::AbstractMeshAnimatorLayer::NameToIndex(name), -1) << name;
}

TEST_F(MeshAnimatorTest, PullRebuildsOnlyForANewVersion) {
    auto animation = MakeAnimation(4, 2, 10);
    auto rig = MakeRig(animation);
    rig.animator->Jump(3);
    auto* layer0 = rig.animator->Layers()[0].Get();
    // The missing mesh is a marker: it would come back if the pull applied anything.
    layer0->ApplyMesh(nullptr);

    rig.animator->Pull(false); // same version: nothing, not even the meshes
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"-", "f3l1"}));
    EXPECT_FALSE(rig.animator->Dirty());

    // A shorter animation of a new version: the index is clamped, the layers rebuilt for one layer.
    auto shorter = MakeAnimation(2, 1, 10, "Short");
    rig.recorder->m_Entries.clear();
    rig.source->SetAnimation(shorter);
    // Index 3 is past the end of the two-frame animation and is clamped to its last index, 1.
    EXPECT_EQ(rig.animator->CurrentIndex(), 1);
    EXPECT_EQ(rig.animator->Version(), "Short_v1");
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f1l0"}));
    // The layer that both animations need is the same object as before, so a rebuild reuses what
    // fits.
    EXPECT_EQ(rig.animator->Layers()[0].Get(), layer0);
    // Clamping the index is not announced as a jump.
    EXPECT_TRUE(rig.recorder->Texts().empty());

    // Locked: a new version changes the index and meshes but never the children.
    rig.animator->SetLocked(true);
    rig.source->SetAnimation(animation);
    // This animation has two layers, but the locked animator keeps its single child and shows only
    // layer 0.
    EXPECT_EQ(rig.animator->Layers().size(), 1u);
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f1l0"}));
}

TEST_F(MeshAnimatorTest, BoundsCoverEveryLayer) {
    auto rig = MakeRig(MakeAnimation(1, 2, 10));
    rig.object->GetTransform()->SetPosition({10, 20, 5});
    // The second triangle now starts at (12, 19) and spans to (13, 20), while the first spans (10,
    // 20) to (11, 21); the union needs corners from both.
    rig.animator->Layers()[1]->GetTransform()->SetLocalPosition({2, -1, 0});
    const Engine::Bounds bounds = rig.animator->Bounds();
    // Triangles (0,0)-(0,1)-(1,0) at (10, 20) and at (12, 19).
    EXPECT_EQ(bounds.Min(), Engine::Vector3(10, 19, 5));
    EXPECT_EQ(bounds.Max(), Engine::Vector3(13, 21, 5));

    auto empty = MakeRig(nullptr, "Empty");
    empty.object->GetTransform()->SetPosition({-3, 4, 1});
    // Without layers the bounds are a point at the animator's own position, not at the origin.
    EXPECT_EQ(empty.animator->Bounds().center, Engine::Vector3(-3, 4, 1));
    EXPECT_EQ(empty.animator->Bounds().Size(), Engine::Vector3::Zero());
    EXPECT_FALSE(empty.animator->IsVisible());
}

TEST_F(MeshAnimatorTest, AutoPlayStartsWhenCreatedAndModeDetectionDefaultsToMeshRenderers) {
    GameObject* object = GameObject::Create("Auto");
    // Inactive until the flag is set, since auto-play takes effect when the animator wakes.
    object->SetActive(false);
    object->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(MakeAnimation(3, 1, 10));
    auto* animator = object->AddComponent<MeshAnimator>();
    animator->SetAutoPlay(true);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_TRUE(animator->IsStepping());
    // No canvas is involved here, so detection settles on the default mode and the layers get mesh
    // renderers.
    EXPECT_EQ(animator->DetectRenderMode(), PelkMesh::MeshAnimatorRenderMode::Default);
    EXPECT_NE(animator->Layers()[0]->GetComponent<Engine::MeshRenderer>(), nullptr);
}

} // namespace
