/*
 * Checks how a depth group stacks its members in z and how it reacts when they leave, rejoin,
 * switch groups or are destroyed. The fixture builds a group at a chosen depth and passengers at z
 * 0; a test adds them in order and reads back their world z. Joining order decides the depth: the
 * first member lands on the group's own z, the next one spacing nearer. Further tests cover a
 * group that also takes its members as transform children and one that shifts them to hold their
 * place on screen. The last test uses no group: it checks that a pinned object's depth wins over
 * another behaviour's writes.
 */
#include "EngineTest.h"

#include "src/game/flying/Passenger.h"
#include "src/game/utility/DepthGroup.h"
#include "src/game/utility/KeepTransformAtDepth.h"
#include "src/game/utility/PerspectiveDepthGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <vector>

namespace {

using Aerivo::Flying::Passenger;
using Aerivo::Utility::DepthGroup;
using Engine::GameObject;
using Engine::Vector3;

// A group at z 5 and passengers (the game's depth-group members) to stack in it.
class DepthGroupTest : public Support::EngineTest {
public:
    // The group object's z is the depth of its back, where the first member goes. The template
    // parameter lets the perspective test build its own group type through the same steps.
    template <class Group = DepthGroup> Group* MakeGroup(float spacing, bool compact, float z = 5) {
        GameObject* object = GameObject::Create("Group");
        object->GetTransform()->SetPosition({0, 0, z});
        auto* group = object->AddComponent<Group>();
        group->Spacing = spacing;
        group->CompactOnRemove = compact;
        return group;
    }
    // Members differ in x by their index, share y 1 and start at z 0, so a test can tell a change
    // of depth from an unwanted move in x or y.
    std::vector<Passenger*> MakeMembers(int count) {
        std::vector<Passenger*> members;
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Member");
            object->GetTransform()->SetPosition({static_cast<float>(i), 1, 0});
            members.push_back(object->AddComponent<Passenger>());
        }
        return members;
    }
    // Reads world positions, so the depths compare the same whether or not a member has a parent.
    static std::vector<float> Depths(const std::vector<Passenger*>& members) {
        std::vector<float> depths;
        for (Passenger* member : members)
            depths.push_back(member->Transform()->Position().z);
        return depths;
    }
};

TEST_F(DepthGroupTest, EachNewMemberGoesOneStepInFrontOfTheLast) {
    struct Case {
        float spacing;
        std::vector<float> depths;
    };
    // With spacing 0.5 the third member gets 5 - 2 * 0.5 = 4. Zero spacing leaves them all at the
    // back, and a negative one stacks away from the front: 5 + 2 * 0.5 = 6. These values are exact
    // in binary, so comparing the floats with EXPECT_EQ works.
    const Case cases[] = {{0.5f, {5, 4.5f, 4, 3.5f}}, {0, {5, 5, 5, 5}}, {-0.5f, {5, 5.5f, 6, 6.5f}}};
    for (const Case& c : cases) {
        DepthGroup* group = MakeGroup(c.spacing, false);
        std::vector<Passenger*> members = MakeMembers(4);
        EXPECT_EQ(group->Front(), 5) << "an empty group's front is its back";
        for (Passenger* member : members)
            group->AddElement(member);
        EXPECT_EQ(Depths(members), c.depths) << c.spacing;
        EXPECT_EQ(members[2]->Transform()->Position(), Vector3(2, 1, c.depths[2])) << "only z moves";
        EXPECT_EQ(group->LastElement(), members[3]);
        EXPECT_EQ(group->Elements().size(), 4u);
        EXPECT_EQ(members[0]->DepthGroup(), group);
    }
}

TEST_F(DepthGroupTest, RemovingAndReAddingLeaveAGapOrCompact) {
    struct Case {
        const char* name;
        bool compact;
        int removed;               // then the next one joins
        int readded;               // or -1: a new member joins
        std::vector<float> depths; // of the three members, then of the joining one
    };
    // Three members stand at 5, 4.5 and 4. Removing the middle one with a gap leaves the last at
    // 4, so the newcomer gets 3.5; compacting pulls the last to 4.5 and the newcomer gets 4.
    // Re-adding the first takes it out before stacking it again: with a gap it goes to 3.5, while
    // compacting moves the others to 5 and 4.5 and puts it at 4. Re-adding the last gives the same
    // depths in both modes.
    const Case cases[] = {
        {"remove the middle, gap", false, 1, -1, {5, 4.5f, 4, 3.5f}},
        {"remove the middle, compact", true, 1, -1, {5, 4.5f, 4.5f, 4}},
        {"re-add the first, gap", false, -1, 0, {3.5f, 4.5f, 4}},
        {"re-add the first, compact", true, -1, 0, {4, 5, 4.5f}},
        {"re-add the last, gap", false, -1, 2, {5, 4.5f, 4}},
        {"re-add the last, compact", true, -1, 2, {5, 4.5f, 4}},
    };
    for (const Case& c : cases) {
        DepthGroup* group = MakeGroup(0.5f, c.compact);
        std::vector<Passenger*> members = MakeMembers(3);
        for (Passenger* member : members)
            group->AddElement(member);
        // A negative index marks a re-add case; in those cases no new member is made.
        if (c.removed >= 0) {
            group->RemoveElement(members[static_cast<size_t>(c.removed)]);
            EXPECT_EQ(members[static_cast<size_t>(c.removed)]->DepthGroup(), nullptr) << c.name;
            EXPECT_EQ(group->Elements().size(), 2u) << c.name;
            Passenger* next = MakeMembers(1)[0];
            group->AddElement(next);
            // Appended after joining, so the newcomer is the fourth depth in the comparison below.
            members.push_back(next);
            // The removed member keeps the depth it had.
            std::vector<float> expected = c.depths;
            // Both removal cases take out member 1, which joined at 5 - 0.5 = 4.5.
            expected[static_cast<size_t>(c.removed)] = 4.5f;
            EXPECT_EQ(Depths(members), expected) << c.name;
        } else {
            group->AddElement(members[static_cast<size_t>(c.readded)]);
            EXPECT_EQ(Depths(members), c.depths) << c.name;
            EXPECT_EQ(group->LastElement(), members[static_cast<size_t>(c.readded)]) << c.name;
            EXPECT_EQ(group->Elements().size(), 3u) << c.name;
        }
    }
}

TEST_F(DepthGroupTest, AMemberMovesBetweenGroupsAndANonMemberIsLeftAlone) {
    // The groups differ in depth, spacing and compacting, so a member's z shows which group placed
    // it.
    DepthGroup* ground = MakeGroup(0.5f, true, 5);
    DepthGroup* drag = MakeGroup(1, false, 2);
    std::vector<Passenger*> members = MakeMembers(3);
    for (Passenger* member : members)
        ground->AddElement(member);
    // There is no RemoveElement call first: joining a second group has to take the member out of
    // its old one. It lands on the empty drag group's back at 2, and the two left behind close up
    // from 4.5 and 4 to 5 and 4.5.
    drag->AddElement(members[0]);
    EXPECT_EQ(members[0]->DepthGroup(), drag);
    EXPECT_EQ(Depths(members), (std::vector<float>{2, 5, 4.5f})) << "the old group compacted as it was left";

    Passenger* stranger = MakeMembers(1)[0];
    // Neither object belongs to the ground group now. Removing them must not compact it again, and
    // must not clear the group pointer of the member that the drag group holds.
    ground->RemoveElement(stranger);
    ground->RemoveElement(members[0]);
    EXPECT_EQ(members[0]->DepthGroup(), drag);
    EXPECT_EQ(ground->Elements().size(), 2u);
    EXPECT_EQ(Depths(members), (std::vector<float>{2, 5, 4.5f}));
}

TEST_F(DepthGroupTest, ADestroyedMemberIsForgottenAndTheNextJoinsBehindTheLastLivingOne) {
    DepthGroup* group = MakeGroup(0.5f, false);
    std::vector<Passenger*> members = MakeMembers(3);
    for (Passenger* member : members)
        group->AddElement(member);
    // Takes effect within the call, so the group has to have dropped the member by the next line,
    // without a frame in between.
    Engine::Object::DestroyImmediate(members[2]->GetGameObject());
    EXPECT_EQ(group->Elements().size(), 2u);
    EXPECT_EQ(group->LastElement(), members[1]);
    Passenger* next = MakeMembers(1)[0];
    group->AddElement(next);
    // The last living member is at 4.5, so the newcomer takes 4, the destroyed one's old depth,
    // even though this group does not compact.
    EXPECT_EQ(next->Transform()->Position().z, 4);
}

TEST_F(DepthGroupTest, AContainerHoldsItsMembersAsChildrenAndHandsThemToItsParent) {
    GameObject* holder = GameObject::Create("Holder");
    DepthGroup* group = MakeGroup(0.5f, false);
    group->GetTransform()->SetParent(holder->GetTransform());
    // Has to be set before the members join, because AddElement is where they become children of
    // the group.
    group->IsElementContainer = true;
    std::vector<Passenger*> members = MakeMembers(2);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    members[1]->Transform()->SetParent(elsewhere->GetTransform());
    for (Passenger* member : members)
        group->AddElement(member);
    EXPECT_EQ(members[0]->Transform()->Parent(), group->GetTransform());
    EXPECT_EQ(members[1]->Transform()->Position(), Vector3(1, 1, 4.5f)) << "the world position stays";

    // Moves the member out by hand while the group still lists it. RemoveElement hands a member to
    // the group's parent when it is still the group's child, so this one must stay where it was
    // put.
    members[1]->Transform()->SetParent(elsewhere->GetTransform());
    group->RemoveElement(members[0]);
    group->RemoveElement(members[1]);
    EXPECT_EQ(members[0]->Transform()->Parent(), holder->GetTransform());
    EXPECT_EQ(members[1]->Transform()->Parent(), elsewhere->GetTransform()) << "no longer the group's child";
    // Leaving changes the parent but not the world position, so the depth given on joining
    // remains.
    EXPECT_EQ(members[0]->Transform()->Position(), Vector3(0, 1, 5));

    group->IsElementContainer = false;
    group->AddElement(members[0]);
    EXPECT_EQ(members[0]->Transform()->Parent(), holder->GetTransform()) << "a plain group keeps the parent";
}

TEST_F(DepthGroupTest, APerspectiveGroupKeepsAMemberUnderItsScreenPoint) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // The member starts 10 in front of the camera and the group's back is 9 in front. Holding the
    // same screen point scales x and y by 9/10, so (2, 1) becomes (1.8, 0.9).
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    struct Case {
        const char* name;
        bool withCamera;
        Vector3 expected;
    };
    const Case cases[] = {{"a tenth of the way to the centre", true, {1.8f, 0.9f, -1}},
                          {"no camera: only z", false, {2, 1, -1}}};
    for (const Case& c : cases) {
        auto* group = MakeGroup<Aerivo::Utility::PerspectiveDepthGroup>(0.5f, false, -1);
        if (c.withCamera) group->SetCamera(camera);
        Passenger* member = MakeMembers(1)[0];
        member->Transform()->SetPosition({2, 1, 0});
        group->AddElement(member);
        const Vector3 at = member->Transform()->Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f) << c.name;
        if (c.withCamera) {
            // Checks the result a second way, by projecting the old and the new position. Only x
            // and y are compared, since the distance from the camera is meant to change.
            const Vector3 screen = camera->WorldToScreenPoint(at);
            const Vector3 before = camera->WorldToScreenPoint({2, 1, 0});
            EXPECT_NEAR(screen.x, before.x, 0.01f);
            EXPECT_NEAR(screen.y, before.y, 0.01f);
        }
    }
}

// Puts its object at z 3 in its own late update.
class LateMover : public Engine::Behaviour {
public:
    int ExecutionOrder() const override { return 1000; }

protected:
    // The two updates write different depths, so a wrong z in the test tells which of them was not
    // overridden.
    void Update() override { Place(2); }
    void LateUpdate() override { Place(3); }

private:
    void Place(float z) {
        Vector3 position = GetTransform()->Position();
        position.z = z;
        GetTransform()->SetPosition(position);
    }
};

TEST_F(DepthGroupTest, APinnedObjectIsAtItsDepthWhenEnabledAndAfterEveryUpdate) {
    GameObject* object = GameObject::Create("Pinned");
    // Kept inactive during setup, so that enabling comes after the start position and both
    // components are in place.
    object->SetActive(false);
    object->GetTransform()->SetPosition({4, 5, 9});
    auto* pin = object->AddComponent<Aerivo::Utility::KeepTransformAtDepth>();
    object->AddComponent<LateMover>();
    object->SetActive(true);
    // No frame has run yet, so replacing the z of 9 must happen on enabling and cannot wait for an
    // update.
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(4, 5, pin->Depth()));
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_EQ(object->GetTransform()->Position(), Vector3(4, 5, 0));
    }
}

} // namespace
