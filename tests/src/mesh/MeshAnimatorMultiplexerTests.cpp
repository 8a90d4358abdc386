/*
 * Checks a component that shows one of its child animators at a time, an observer that passes
 * animator events to callbacks, and a pool that deals out animators in cycles. The multiplexer
 * fixture builds its tree of children in SetUp, and AddMultiplexer comes later, so the children
 * are there when the multiplexer wakes and builds its tables. Those tables map keys to animators
 * and back, and are rebuilt on the next read after the mask changes or Invalidate is called. The
 * children's recorders show which of them heard Stop.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/mesh/LayerMaskExtensions.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/mesh/MeshAnimatorPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <map>
#include <set>

using Engine::GameObject;
using MeshTest::MakeAnimation;
using PelkMesh::MeshAnimator;
using PelkMesh::MeshAnimatorMultiplexer;
using Strings = std::vector<std::string>;

namespace {

// Character (multiplexer) with Idle, Hit/Flash, Ghost (layer 31) and Outside (layer 5), each an animator.
class MeshAnimatorMultiplexerTest : public Support::EngineTest {
protected:
    // Each child has four frames, so the jumps to 2 and 3 in the tests are in range. The layer
    // decides whether the multiplexer's mask keeps the child.
    MeshTest::Rig Child(const char* name, Engine::Transform* parent, int layer = 0) {
        MeshTest::Rig rig = MeshTest::MakeRig(MakeAnimation(4, 1, 10), name);
        rig.object->GetTransform()->SetParent(parent, false);
        rig.object->SetLayer(layer);
        return rig;
    }
    void SetUp() override {
        // The base set-up runs first because everything after it creates engine objects.
        EngineTest::SetUp();
        m_Character = GameObject::Create("Character");
        m_Idle = Child("Idle", m_Character->GetTransform());
        m_Hit = Child("Hit", m_Character->GetTransform());
        // Sits under Hit instead of Character, which is what gives it the dotted key "Hit.Flash".
        m_Flash = Child("Flash", m_Hit.object->GetTransform());
        m_Ghost = Child("Ghost", m_Character->GetTransform(), 31);
        m_Outside = Child("Outside", m_Character->GetTransform(), 5);
        m_Character->AddComponent<MeshAnimator>(); // on the multiplexer's own object: never keyed
    }
    // The mask is set before the multiplexer wakes, as a file read would.
    MeshAnimatorMultiplexer* AddMultiplexer(int32_t mask) {
        m_Character->SetActive(false);
        auto* multiplexer = m_Character->AddComponent<MeshAnimatorMultiplexer>();
        multiplexer->SetLayerMask(mask);
        m_Character->SetActive(true);
        return multiplexer;
    }
    // Reads each object's own flag, so Flash is listed even under an inactive Hit. The order is
    // that of the fixed list below, and the names are plain object names, not keys.
    Strings Active() const {
        Strings names;
        for (const auto* rig : {&m_Idle, &m_Hit, &m_Flash, &m_Ghost, &m_Outside})
            if (rig->object->ActiveSelf()) names.push_back(rig->object->Name());
        return names;
    }

    GameObject* m_Character = nullptr;
    MeshTest::Rig m_Idle{}, m_Hit{}, m_Flash{}, m_Ghost{}, m_Outside{};
};

TEST_F(MeshAnimatorMultiplexerTest, KeysAreDottedPathsOfTheKeptChildrenInHierarchyOrder) {
    // The mask holds every bit but 5, which leaves Outside out. Bit 31 is set as well, so Ghost's
    // absence from the keys does not come from the mask.
    auto* multiplexer = AddMultiplexer(~(1 << 5));
    EXPECT_EQ(multiplexer->Keys(), (Strings{"Idle", "Hit", "Hit.Flash"}));
    EXPECT_EQ(multiplexer->GetAnimator("Hit.Flash"), m_Flash.animator);
    EXPECT_EQ(multiplexer->GetKey(m_Hit.animator), "Hit");
    EXPECT_FALSE(multiplexer->GetKey(m_Ghost.animator).has_value());
    EXPECT_FALSE(multiplexer->GetKey(m_Outside.animator).has_value());
    EXPECT_FALSE(multiplexer->Contains(m_Character->GetComponent<MeshAnimator>()));
    EXPECT_EQ(multiplexer->KeysByAnimator().size(), 3u);
    EXPECT_EQ(multiplexer->State(), PelkMesh::MeshAnimatorMultiplexerState::Ready);
    // Created with no choice: every keyed child is hidden, the others untouched.
    EXPECT_EQ(Active(), (Strings{"Ghost", "Outside"}));

    // Layer 31 is never keyed, even with every layer in the mask; layer 5 is then.
    multiplexer->SetLayerMask(-1);
    // A new mask only marks the tables as out of date; the Keys call after it rebuilds them.
    EXPECT_EQ(multiplexer->State(), PelkMesh::MeshAnimatorMultiplexerState::Unknown);
    EXPECT_EQ(multiplexer->Keys(), (Strings{"Idle", "Hit", "Hit.Flash", "Outside"}));
    // Minus one has all 32 bits set, so layer 31 is refused by Contains itself.
    EXPECT_FALSE(PelkMesh::Internal::LayerMaskExtensions::Contains(-1, 31));
    EXPECT_TRUE(PelkMesh::Internal::LayerMaskExtensions::Contains(-1, 30));
    EXPECT_TRUE(PelkMesh::Internal::LayerMaskExtensions::Contains(1, 32)); // 32 reads as layer 0
    EXPECT_FALSE(PelkMesh::Internal::LayerMaskExtensions::Contains(-1, static_cast<Engine::Component*>(nullptr)));
}

TEST_F(MeshAnimatorMultiplexerTest, PlayShowsTheChosenChildAndHidesAndStopsTheOthers) {
    auto* multiplexer = AddMultiplexer(~(1 << 5));
    multiplexer->Play(m_Idle.animator);
    Step(1);
    EXPECT_TRUE(m_Idle.animator->IsPlaying());
    // Drops what Idle recorded while starting, so that only the effect of the switch to Hit is
    // compared.
    m_Idle.recorder->m_Entries.clear();

    multiplexer->Play(multiplexer->GetAnimator("Hit"));
    EXPECT_EQ(multiplexer->Animator(), m_Hit.animator);
    EXPECT_EQ(Active(), (Strings{"Hit", "Ghost", "Outside"}));
    EXPECT_TRUE(m_Hit.animator->IsPlaying());
    EXPECT_FALSE(m_Idle.animator->IsPlaying());
    // One short engine frame is less than Idle's 0.1 s interval, so it is stopped while still on
    // frame 0.
    EXPECT_EQ(m_Idle.recorder->Texts(), (Strings{"Stop 0"}));
    EXPECT_FALSE(m_Flash.animator->IsPlaying());

    // Stop at frame 0: the chosen child shows stopped at 0, the playing others hear Stop.
    multiplexer->Play(m_Flash.animator, 2);
    m_Hit.recorder->m_Entries.clear();
    multiplexer->Stop(m_Hit.animator, 0);
    EXPECT_EQ(Active(), (Strings{"Hit", "Ghost", "Outside"}));
    EXPECT_FALSE(m_Hit.animator->IsPlaying());
    EXPECT_EQ(m_Hit.animator->CurrentIndex(), 0);
    EXPECT_FALSE(m_Flash.animator->IsPlaying());
    // Flash was started at frame 2 and is stopped there. Only the last text is compared, because
    // its start left entries before it.
    EXPECT_EQ(m_Flash.recorder->Texts().back(), "Stop 2");

    // Jump shows the frame without starting playback.
    multiplexer->Jump(m_Idle.animator, 3);
    EXPECT_EQ(m_Idle.animator->CurrentIndex(), 3);
    EXPECT_FALSE(m_Idle.animator->IsPlaying());
    multiplexer->Solo(m_Flash.animator);
    EXPECT_EQ(Active(), (Strings{"Flash", "Ghost", "Outside"})); // Flash shows under an inactive Hit
}

TEST_F(MeshAnimatorMultiplexerTest, AnAbsentKeyOrAStrangerHidesEveryKeyedChild) {
    auto* multiplexer = AddMultiplexer(~(1 << 5));
    multiplexer->Play(m_Idle.animator);
    // An unknown key gives null, and null is a valid argument to Play that means no choice: every
    // keyed child is hidden and the playing one stops.
    EXPECT_EQ(multiplexer->GetAnimator("Nope"), nullptr);
    multiplexer->Play(multiplexer->GetAnimator("Nope"));
    EXPECT_EQ(Active(), (Strings{"Ghost", "Outside"}));
    EXPECT_EQ(multiplexer->Animator(), nullptr);
    EXPECT_FALSE(m_Idle.animator->IsPlaying());

    multiplexer->Play(m_Outside.animator); // outside the mask: not keyed, so none
    EXPECT_EQ(multiplexer->Animator(), nullptr);
    // Naming Outside does not make the multiplexer touch it: a child without a key keeps its own
    // active flag.
    EXPECT_TRUE(m_Outside.object->ActiveSelf());
}

TEST_F(MeshAnimatorMultiplexerTest, AChosenChildMovedAwayIsForgottenAfterInvalidate) {
    auto* multiplexer = AddMultiplexer(~(1 << 5));
    multiplexer->Solo(m_Hit.animator);
    // Flash moves away along with its parent, so both "Hit" and "Hit.Flash" are missing from the
    // keys at the end.
    m_Hit.object->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(multiplexer->Animator(), m_Hit.animator); // tables not rebuilt yet
    // The next read rebuilds the tables, no longer finds the chosen animator among the children
    // and drops the choice.
    multiplexer->Invalidate();
    EXPECT_EQ(multiplexer->Animator(), nullptr);
    EXPECT_EQ(multiplexer->Keys(), (Strings{"Idle"}));
}

// A template with its choice made and both poses shown: each copy builds its own tables when it wakes and shows
// only the chosen pose.
TEST_F(MeshAnimatorMultiplexerTest, CopiesShowTheChosenChildWhenCreated) {
    GameObject* original = GameObject::Create("Template");
    // A copy of an inactive template is inactive too, so its multiplexer stays in the Unknown
    // state until the copy is activated below.
    original->SetActive(false);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    for (GameObject* child : {a, b})
        child->GetTransform()->SetParent(original->GetTransform());
    a->AddComponent<MeshAnimator>();
    auto* chosen = b->AddComponent<MeshAnimator>();
    auto* multiplexer = original->AddComponent<MeshAnimatorMultiplexer>();
    multiplexer->Solo(chosen);
    // Solo has hidden A. Showing it again means a copy passes only if it hides its own A on
    // waking.
    a->SetActive(true);

    for (int i = 0; i < 2; ++i) {
        GameObject* copy = Engine::Object::Instantiate(original);
        auto* copied = copy->GetComponent<MeshAnimatorMultiplexer>();
        EXPECT_EQ(copied->State(), PelkMesh::MeshAnimatorMultiplexerState::Unknown);
        copy->SetActive(true);
        ASSERT_NE(copied->Animator(), nullptr);
        // The choice must point at the copy's own B, not at the template's.
        EXPECT_EQ(copied->Animator()->GetGameObject(), copy->GetTransform()->Find("B")->GetGameObject());
        EXPECT_FALSE(copy->GetTransform()->Find("A")->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(copy->GetTransform()->Find("B")->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(copied->Contains(chosen)); // the original's child is not the copy's
    }
}

TEST_F(MeshAnimatorMultiplexerTest, TheObserverForwardsOnlyWhileEnabled) {
    auto* observer = m_Idle.object->AddComponent<PelkMesh::MeshAnimatorObserver>();
    Strings calls;
    observer->SetJumpDelegate([&](MeshAnimator* a) { calls.push_back("jump " + std::to_string(a->CurrentIndex())); });
    observer->SetPlayDelegate([&](MeshAnimator*) { calls.push_back("play"); });
    observer->SetStopDelegate([&](MeshAnimator*) { calls.push_back("stop"); });
    // Playback starts at frame 0 with no rewind, so "play" comes first and the three steps add
    // jumps to 1, 2 and 3.
    m_Idle.animator->Play();
    for (int i = 0; i < 3; ++i)
        StepWithDelta(0.1);
    // Disabled while the last frame is still showing, so the Stop that comes with completion never
    // reaches the callback.
    observer->SetEnabled(false);
    StepWithDelta(0.1);
    StepWithDelta(0.1); // completes
    EXPECT_FALSE(m_Idle.animator->IsPlaying());
    EXPECT_EQ(calls, (Strings{"play", "jump 1", "jump 2", "jump 3"}));
    observer->SetEnabled(true);
    observer->SetJumpDelegate(nullptr);
    m_Idle.animator->Play(); // rewinds (jump 0, no delegate), then plays
    EXPECT_EQ(calls.back(), "play");
}

// Has its own fixture because the pool needs none of the character tree.
class MeshAnimatorPoolTest : public Support::EngineTest {};

TEST_F(MeshAnimatorPoolTest, EveryCandidateOncePerCycleAndNoRepeatAcrossCycles) {
    GameObject* object = GameObject::Create("Pool");
    auto* pool = object->AddComponent<PelkMesh::MeshAnimatorPool>();
    // A pool without candidates returns null.
    EXPECT_EQ(pool->NextAnimator(), nullptr);

    std::vector<MeshAnimator*> animators;
    for (const char* name : {"A", "B", "C"})
        animators.push_back(GameObject::Create(name)->AddComponent<MeshAnimator>());
    pool->SetAllAnimators({animators[0], animators[1], animators[2]});
    // A set drops duplicates, so three picks giving three entries means that no candidate came
    // twice.
    std::set<MeshAnimator*> first;
    for (int i = 0; i < 3; ++i)
        first.insert(pool->NextAnimator());
    EXPECT_EQ(first.size(), 3u);
    // The last pick of a cycle seeds the next one, so a pick never repeats the one before it.
    MeshAnimator* previous = nullptr;
    std::map<MeshAnimator*, int> counts;
    // Enough picks to cross many cycle borders, the only places where a repeat could occur, since
    // candidates within a cycle differ.
    for (int i = 0; i < 120; ++i) {
        MeshAnimator* picked = pool->NextAnimator();
        ASSERT_NE(picked, nullptr);
        EXPECT_NE(picked, previous) << "pick " << i;
        ++counts[picked];
        previous = picked;
    }
    // Checks only that each candidate was picked at least once, not that the shares are even.
    EXPECT_EQ(counts.size(), 3u);

    // The new list replaces the old one. With a single candidate the rule against repeats gives
    // way, as there is nothing else to return.
    pool->SetAllAnimators({animators[1]});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool->NextAnimator(), animators[1]);
    // The sole candidate is listed as unused even though it was just picked.
    EXPECT_EQ(pool->UnusedAnimators().size(), 1u);
}

} // namespace
