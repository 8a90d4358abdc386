/*
 * Checks a group that spaces its members along z, starting at the group's own position and
 * stepping towards smaller values by Spacing. MakeGroup hooks the three group events into one
 * shared log, so the tests can compare the order of depth changes, adds and removals as well as
 * the resulting positions. Further tests cover compaction after a removal, moves between groups,
 * re-parenting by container groups and members destroyed while they belong to a group.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"
#include "src/utils/DepthGroup.h"
#include "src/utils/DepthGroupElement.h"

#include <string>
#include <vector>

using Engine::GameObject;
using PelkUtils::DepthGroup;
using PelkUtils::DepthGroupElement;
using PelkUtils::IDepthGroupElement;

namespace {

class DepthGroupTest : public Support::EngineTest {
protected:
    DepthGroup* MakeGroup(const std::string& name, float z, float spacing) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({0, 0, z});
        auto* group = object->AddComponent<DepthGroup>();
        group->Spacing = spacing;
        // Builds one handler per event kind. The kind is kept as a pointer, which works because
        // the callers pass string literals.
        const auto record = [this](const char* kind) {
            return [this, kind](DepthGroup* g, IDepthGroupElement* e) {
                // The downcast holds because the elements added in these tests come from
                // MakeElement.
                m_Events.push_back(std::string(kind) + " " + g->Name() + " " +
                                   static_cast<DepthGroupElement*>(e)->Name());
            };
        };
        group->OnAddElement().Add(record("add"));
        group->OnRemoveElement().Add(record("remove"));
        group->OnSetElementDepth().Add(record("depth"));
        return group;
    }

    static DepthGroupElement* MakeElement(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        // Starts at z 0 with nonzero x and y, so a test can tell that the group changes z alone.
        object->GetTransform()->SetPosition({1, 2, 0});
        return object->AddComponent<DepthGroupElement>();
    }

    // Lists the depths in member order as the group reports them.
    static std::vector<float> Depths(const DepthGroup* group) {
        std::vector<float> depths;
        for (IDepthGroupElement* element : group->Elements())
            depths.push_back(group->GetElementDepth(element));
        return depths;
    }

    std::vector<std::string> m_Events;
};

TEST_F(DepthGroupTest, MembersAreSpacedFromTheBack) {
    DepthGroup* group = MakeGroup("G", 10, 0.5f);
    EXPECT_EQ(group->Front(), 10.0f) << "an empty group's front is its back";
    DepthGroupElement* a = MakeElement("a");
    DepthGroupElement* b = MakeElement("b");
    DepthGroupElement* c = MakeElement("c");
    for (DepthGroupElement* e : {a, b, c})
        group->AddElement(e);
    // Member i lies at back - i * Spacing: 10, then 10 - 0.5 = 9.5, then 10 - 1 = 9.
    EXPECT_EQ(Depths(group), (std::vector<float>{10, 9.5f, 9}));
    EXPECT_EQ(group->LastElement(), c);
    EXPECT_EQ(a->GetDepthGroup(), group);
    EXPECT_EQ(a->GetTransform()->Position().x, 1) << "x and y are kept";
    // The front is where the next member would go: 10 - 3 * 0.5 = 8.5.
    EXPECT_EQ(group->Front(), 8.5f);
    EXPECT_EQ(m_Events[0], "depth G a") << "the depth is set before the add is announced";
    EXPECT_EQ(m_Events[1], "add G a");
}

TEST_F(DepthGroupTest, RemovalCompactsOnlyWhenAsked) {
    for (bool compact : {true, false}) {
        SCOPED_TRACE(compact);
        DepthGroup* group = MakeGroup("G", 10, 0.5f);
        group->CompactOnRemove = compact;
        DepthGroupElement* first = MakeElement("a");
        group->AddElement(first);
        group->AddElement(MakeElement("b"));
        group->AddElement(MakeElement("c"));
        // Forgets the events of the three adds so that the removal is looked at alone.
        m_Events.clear();
        group->RemoveElement(first);
        EXPECT_EQ(first->GetDepthGroup(), nullptr);
        EXPECT_EQ(first->GetTransform()->Position().z, 10.0f) << "the removed member stays where it was";
        // With compaction b and c move back to 10 and 9.5; without it they keep 9.5 and 9, and the
        // gap at 10 stays.
        EXPECT_EQ(Depths(group), compact ? (std::vector<float>{10, 9.5f}) : (std::vector<float>{9.5f, 9}));
        // Looks at the last event because compaction can announce depth changes as well.
        EXPECT_EQ(m_Events.back(), "remove G a");
        m_Events.clear();
        group->RemoveElement(first);
        EXPECT_TRUE(m_Events.empty()) << "a non-member is ignored";
        Engine::Object::DestroyImmediate(group->GetGameObject());
    }
}

TEST_F(DepthGroupTest, AddingAMemberOfAnotherGroupMovesIt) {
    DepthGroup* first = MakeGroup("First", 0, 1);
    DepthGroup* second = MakeGroup("Second", 5, 1);
    DepthGroupElement* e = MakeElement("e");
    first->AddElement(e);
    m_Events.clear();
    second->AddElement(e);
    // The old group lets go before the new one sets the depth, so the element is never a member of
    // both.
    EXPECT_EQ(m_Events, (std::vector<std::string>{"remove First e", "depth Second e", "add Second e"}));
    EXPECT_TRUE(first->Elements().empty());
    EXPECT_EQ(e->GetDepthGroup(), second);
    EXPECT_EQ(e->GetTransform()->Position().z, 5.0f);
}

TEST_F(DepthGroupTest, ContainerGroupsAdoptTheirMembers) {
    GameObject* holder = GameObject::Create("Holder");
    DepthGroup* group = MakeGroup("G", 2, 0.25f);
    // The group needs a parent here, since that is where a container hands its removed members.
    group->GetTransform()->SetParent(holder->GetTransform());
    group->IsElementContainer = true;
    DepthGroupElement* e = MakeElement("e");
    group->AddElement(e);
    EXPECT_EQ(e->GetTransform()->Parent(), group->GetTransform());
    // The element started at (1, 2, 0); joining sets z to the group's 2, and taking the group as
    // parent does not shift it.
    EXPECT_EQ(e->GetTransform()->Position(), Engine::Vector3(1, 2, 2)) << "world position kept";
    group->RemoveElement(e);
    EXPECT_EQ(e->GetTransform()->Parent(), holder->GetTransform()) << "handed to the group's parent";

    group->IsElementContainer = false;
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    DepthGroupElement* outside = MakeElement("outside");
    outside->GetTransform()->SetParent(elsewhere->GetTransform());
    group->AddElement(outside);
    // Without the container flag, joining a group leaves the element's parent alone.
    EXPECT_EQ(outside->GetTransform()->Parent(), elsewhere->GetTransform());
}

TEST_F(DepthGroupTest, DestroyedMembersAreSkipped) {
    DepthGroup* group = MakeGroup("G", 0, 1);
    group->CompactOnRemove = true;
    DepthGroupElement* a = MakeElement("a");
    DepthGroupElement* b = MakeElement("b");
    group->AddElement(a);
    group->AddElement(b);
    // The member is destroyed without RemoveElement being called first.
    Engine::Object::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(group->LastElement(), a);
    // The destroyed member takes up no space: one live member gives 0 - 1 * 1 = -1.
    EXPECT_EQ(group->Front(), -1.0f);
    // A null element is refused with one logged error and leaves the members as they were.
    group->AddElement(nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 1u);
    group->CompactElements();
    EXPECT_EQ(Depths(group), (std::vector<float>{0}));
    // Both types can be found by their full names in the type registry.
    EXPECT_NE(Engine::Type::Find("PelkUtils.DepthGroup"), nullptr);
    EXPECT_NE(Engine::Type::Find("PelkUtils.DepthGroupElement"), nullptr);
}

} // namespace
