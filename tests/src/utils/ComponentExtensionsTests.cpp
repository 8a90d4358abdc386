/*
 * Checks the search for a component on an object and its descendants, in both visiting orders and
 * with inactive objects included or left out. Each test builds a small tree with several markers
 * and compares the returned pointer, which shows the branch that was reached first.
 */
#include "EngineTest.h"

#include "src/utils/ComponentExtensions.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using Engine::GameObject;
using PelkUtils::ComponentExtensions;

namespace {

// Has no behaviour of its own; its address tells which object the search found.
class Marker : public Engine::Behaviour {};

class ComponentExtensionsTest : public Support::EngineTest {
protected:
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        return child;
    }
};

// root -> [first -> [grandchild], second]
TEST_F(ComponentExtensionsTest, BreadthFirstFindsTheShallowerMatchAndDepthFirstTheEarlierBranch) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = Child(root, "first");
    GameObject* second = Child(root, "second");
    // The deeper marker lies in the earlier branch and the shallower one in the later branch, so
    // the two orders must give different answers.
    Marker* deep = Child(first, "grandchild")->AddComponent<Marker>();
    Marker* shallow = second->AddComponent<Marker>();
    const Engine::Transform* from = root->GetTransform();

    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(from, false, true), shallow);
    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(from, false, false), deep);
    // Leaving out the last argument searches depth first.
    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(from, false), deep);

    // Among children of one level the earlier one wins; the object itself comes first of all.
    Marker* earlier = first->AddComponent<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(from, false, true), earlier);
    Marker* own = root->AddComponent<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(from, false, true), own);
}

TEST_F(ComponentExtensionsTest, InactiveObjectsAreSearchedOnlyWhenAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = Child(root, "hidden");
    // Both markers are two levels below the root, with the hidden branch first. Either order
    // therefore finds this one when inactive objects count and the visible one otherwise.
    Marker* below = Child(hidden, "below")->AddComponent<Marker>();
    Marker* visible = Child(Child(root, "other"), "deeper")->AddComponent<Marker>();
    // The marker's own object is not switched off; it is left out because its parent is inactive.
    hidden->SetActive(false);

    struct Case {
        const Engine::Component* from;
        bool includeInactive;
        bool breadthFirst;
        Marker* expected;
    };
    const Engine::Transform* fromRoot = root->GetTransform();
    // An inactive starting object gets no exception: nothing is found from it unless inactive
    // objects are included.
    const Engine::Transform* fromHidden = hidden->GetTransform();
    const Case cases[] = {
        {fromRoot, false, true, visible}, // the hidden branch is not searched below
        {fromRoot, true, true, below},      {fromRoot, false, false, visible},   {fromRoot, true, false, below},
        {fromHidden, false, true, nullptr}, {fromHidden, false, false, nullptr}, {fromHidden, true, true, below},
        {nullptr, true, true, nullptr},
    };
    for (const Case& c : cases) {
        // The null start is one of the cases, so its name must not be read.
        SCOPED_TRACE(testing::Message() << (c.from ? c.from->Name() : "null") << " inactive=" << c.includeInactive
                                        << " breadth=" << c.breadthFirst);
        EXPECT_EQ(ComponentExtensions::GetComponentInChildren<Marker>(c.from, c.includeInactive, c.breadthFirst),
                  c.expected);
    }
}

} // namespace
