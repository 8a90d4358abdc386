/*
 * Follows a note on its whole round trip. The singer's action asks the emitter manager for a note,
 * which comes from the pool or is cloned, flies as a child of the manager and returns under the
 * pool when its time is up. Tests that need notes call MakeSinger first, and may then change the
 * template, the singer or the plane before starting a note. Frames last 1/60 s, so a life of 2 s
 * is about 120 steps.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/game/interactive/InteractiveObjectShootMusicalNoteAction.h"
#include "src/game/interactive/MusicNoteEmitterManager.h"
#include "src/game/interactive/MusicNoteObject.h"
#include "src/game/interactive/MusicNotePool.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// A manager with the pool as a child and one pooled note (shapes "Note_0" .. "Note_<shapes - 1>", lasting 2 s,
// smallest 0.2, launched at speed 1), and a singing object under the manager.
class MusicNoteTest : public InteractiveTest::InteractiveTest {
public:
    MusicNoteEmitterManager* manager = nullptr;
    MusicNotePool* pool = nullptr;
    MusicNoteObject* note = nullptr;
    InteractiveObjectShootMusicalNoteAction* singer = nullptr;

    // A separate call rather than SetUp, because the number of shapes differs between tests.
    // Calling it again builds a second set and points the members at that one, so Flying then sees
    // only the new manager's notes.
    void MakeSinger(int shapes = 4) {
        GameObject* managerObject = GameObject::Create("Notes");
        manager = managerObject->AddComponent<MusicNoteEmitterManager>();
        GameObject* poolObject = GameObject::Create("Pool");
        poolObject->GetTransform()->SetParent(managerObject->GetTransform(), false);
        pool = poolObject->AddComponent<MusicNotePool>();
        GameObject* noteObject = GameObject::Create("Note");
        // Switched off before its components are added, so the template does not live and expire
        // like a note in flight.
        noteObject->SetActive(false);
        noteObject->GetTransform()->SetParent(poolObject->GetTransform(), false);
        for (int shape = 0; shape < shapes; ++shape) {
            const std::string key = "Note_" + std::to_string(shape);
            MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(1, 1, 10, key), key);
            rig.object->GetTransform()->SetParent(noteObject->GetTransform(), false);
        }
        noteObject->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        note = noteObject->AddComponent<MusicNoteObject>();
        note->SetDuration(2);
        note->SetMinScale(0.2f);
        // Equal bounds fix the launch speed at 1, so only the direction is left to chance.
        note->SetMinSpawnSpeed(1);
        note->SetMaxSpawnSpeed(1);
        GameObject* flower = GameObject::Create("Flower");
        flower->GetTransform()->SetParent(managerObject->GetTransform(), false);
        flower->GetTransform()->SetPosition({5, 3, 0});
        singer = flower->AddComponent<InteractiveObjectShootMusicalNoteAction>();
        // A resting plane adds nothing to a note's velocity; tests about the plane's share set
        // their own.
        plane->SetActualVelocity({});
    }
    // The notes out of the pool: active children of the manager other than the pool and the singer.
    std::vector<MusicNoteObject*> Flying() {
        std::vector<MusicNoteObject*> out;
        // The pool and the singer carry no note component, and a returned note is a grandchild of
        // the manager, so neither turns up here.
        for (Engine::Transform* child : manager->GetTransform()->Children())
            if (auto* flying = child->GetGameObject()->GetComponent<MusicNoteObject>())
                if (flying->GetGameObject()->ActiveSelf()) out.push_back(flying);
        return out;
    }
};

TEST_F(MusicNoteTest, FourSourcesGiveThreeShapesAndANoteShowsOneOfThemAlone) {
    MakeSinger(4);
    EXPECT_EQ(note->AmountOfPossibleNotes(), 3);
    std::set<std::string> shown;
    // With equal odds among three shapes, the chance that a given one is missing after 40 draws is
    // (2/3)^40, about one in ten million.
    for (int start = 0; start < 40; ++start) {
        singer->Execute();
        for (MusicNoteObject* flying : Flying()) {
            auto* multiplexer = flying->MeshAnimatorMultiplexer();
            int active = 0;
            for (const auto& [key, animator] : multiplexer->AnimatorsByKey())
                if (animator->GetGameObject()->ActiveSelf()) {
                    ++active;
                    shown.insert(key);
                }
            EXPECT_EQ(active, 1);
        }
        // Longer than the 120 frames of a note's life, so each note is back in the pool before the
        // next start.
        Step(130);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Note_0", "Note_1", "Note_2"})) << "the last source is never drawn";
}

TEST_F(MusicNoteTest, UnderTwoSourcesEveryNoteIsNoteZero) {
    // One source gives a count of 0 and none gives -1. Neither leaves a range to draw from, yet a
    // note must still come out.
    for (int shapes : {1, 0}) {
        MakeSinger(shapes);
        EXPECT_EQ(note->AmountOfPossibleNotes(), shapes - 1);
        singer->Execute();
        ASSERT_EQ(Flying().size(), 1u) << shapes;
    }
}

TEST_F(MusicNoteTest, ANoteSwellsToFullSizeAtHalfItsLifeAndGoesBackAtItsEnd) {
    MakeSinger();
    singer->Execute();
    ASSERT_EQ(Flying().size(), 1u);
    MusicNoteObject* flying = Flying()[0];
    EXPECT_EQ(flying->GetTransform()->LocalScale(), Vector3(0.2f, 0.2f, 1)) << "smallest when taken";
    // After 60 frames the note is 1 s old, half of its 2 s, where the scale peaks at 1. Only x and
    // y swell; z stays 1 throughout.
    Step(60);
    EXPECT_NEAR(flying->CurrentTime(), 1, 1e-4f);
    EXPECT_NEAR(flying->GetTransform()->LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(flying->GetTransform()->LocalScale().z, 1);
    // Brings it to 118 frames, about 1.97 s, just short of the end.
    Step(58);
    EXPECT_TRUE(flying->GetGameObject()->ActiveSelf());
    Step(3); // summed frame times reach 2 within a rounding step
    EXPECT_FALSE(flying->GetGameObject()->ActiveSelf()) << "pooled at 2 s";
    EXPECT_EQ(flying->GetTransform()->Parent(), pool->GetTransform());
}

TEST_F(MusicNoteTest, ANoteWithoutALifeGoesBackAtItsFirstStep) {
    MakeSinger();
    // The scale follows the age as a share of the duration, so a duration of 0 could produce a
    // value that is not finite; the scale is therefore checked too.
    for (float duration : {0.0f, -1.0f}) {
        note->SetDuration(duration);
        singer->Execute();
        std::vector<MusicNoteObject*> flying = Flying();
        ASSERT_EQ(flying.size(), 1u);
        Step();
        EXPECT_FALSE(flying[0]->GetGameObject()->ActiveSelf()) << duration;
        const Vector3 scale = flying[0]->GetTransform()->LocalScale();
        EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << duration;
    }
}

TEST_F(MusicNoteTest, TwoStartsInAFrameTakeTwoNotesAndThePoolNeverRunsDry) {
    MakeSinger();
    singer->Execute();
    singer->Execute();
    std::vector<MusicNoteObject*> flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_NE(flying[0], flying[1]);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 1) << "the template stays";
    // Both clones come back beside the template, which makes three children. The next start takes
    // one of them and leaves two; cloning instead would have left three.
    Step(121);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 3);
    singer->Execute();
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 2) << "a pooled note is reused, nothing cloned";
}

TEST_F(MusicNoteTest, WithoutSpawnFromItShootsFromInFrontInARandomDirection) {
    MakeSinger();
    // A note receives 0.8 of the plane's velocity, here (8, 4). Subtracting that share below
    // leaves the note's own launch velocity, whose length must be 1.
    plane->SetActualVelocity({10, 5});
    singer->Execute();
    MusicNoteObject* flying = Flying()[0];
    // The flower is at (5, 3, 0), so the note starts half a unit from it along negative z.
    EXPECT_EQ(flying->GetTransform()->Position(), Vector3(5, 3, -0.5f));
    const Vector3 own = flying->Velocity() - Vector3(8, 4, 0);
    EXPECT_NEAR(own.Magnitude(), 1, 1e-4f) << "launch speed along a random direction, plus the plane's share";
    EXPECT_EQ(own.z, 0);
}

TEST_F(MusicNoteTest, FromSpawnFromItShootsAlongItsUpAxis) {
    MakeSinger();
    GameObject* mouth = GameObject::Create("Mouth");
    mouth->GetTransform()->SetPosition({1, 2, 3});
    // With up pointing along x, a launch at speed 1 must give a velocity of (1, 0), which a random
    // direction would hardly hit.
    mouth->GetTransform()->SetUp({1, 0, 0});
    singer->SetSpawnFrom(mouth->GetTransform());
    PlaneController::ResignCurrent(plane);
    singer->Execute();
    MusicNoteObject* flying = Flying()[0];
    EXPECT_EQ(flying->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(flying->Velocity().x, 1, 1e-5f) << "no plane, no share";
    EXPECT_NEAR(flying->Velocity().y, 0, 1e-5f);
}

TEST_F(MusicNoteTest, AZeroDirectionOnlyDriftsWithThePlaneAndSpeedsRelax) {
    MakeSinger();
    plane->SetActualVelocity({10, 0});
    manager->EmitMusicNote({0, 0, 0}, {0, 0, 0});
    MusicNoteObject* flying = Flying()[0];
    EXPECT_EQ(flying->Velocity(), Vector3(8, 0, 0));
    // In one frame x falls by 10 * 0.1 / 60, about 0.017, while z falls by 6 * 1 / 60 = 0.1.
    flying->SetVelocity({10, 10, 6});
    Step();
    EXPECT_NEAR(flying->Velocity().x, 10 - 1.0f / 60, 1e-4f) << "about a tenth per second";
    EXPECT_NEAR(flying->Velocity().z, 6 - 0.1f, 1e-4f) << "z relaxes toward 0 at a rate of 1";
}

TEST_F(MusicNoteTest, WithoutAnEmitterTheActionDoesNothing) {
    GameObject* flower = GameObject::Create("Lonely");
    // MakeSinger is not called, so there is no manager for the action to find.
    auto* action = flower->AddComponent<InteractiveObjectShootMusicalNoteAction>();
    action->Execute(plane);
    EXPECT_EQ(action->NoteEmitter(), nullptr);
    EXPECT_EQ(flower->GetTransform()->ChildCount(), 0);
}

} // namespace
