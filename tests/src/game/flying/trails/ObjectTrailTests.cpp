/*
 * Checks chains of objects towed behind a plane: how a trail finds its links, grows, falls after
 * detaching, moves with world shifts, and takes over a chain already strung in a preset. A trail
 * is configured first, then Initialize attaches it to the carrier and builds the chain from its
 * template or from the preset that is its buff's source. Later refreshes add links at the front or
 * the tail. Chains are read by following Child() from the head, and frames are stepped where links
 * must move or discarded objects must disappear. The preset tests share one preset, whose chain is
 * strung during the frame stepped in SetUp.
 */
#include "BuffTest.h"
#include "EngineTest.h"
#include "StillPlane.h"

#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/trails/ObjectTrail.h"
#include "src/game/flying/trails/PresetObjectTrail.h"
#include "src/game/flying/trails/TrailObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Aerivo::Flying;
using namespace Aerivo::Flying::Trails;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

Engine::Asset<GameObject> Shared(GameObject* object) {
    // The empty owner means this handle neither owns nor deletes the object; the scene keeps it,
    // so it must outlive the trail's use of it as a template.
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

// A carrier (the plane's trail attach point) at (10, 5) and link templates one unit wide, far out of the way.
class ObjectTrailTest : public Support::EngineTest {
public:
    Engine::Transform* carrier = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // A known downward pull, so that the tests on falling and sagging can rely on y getting
        // smaller.
        Engine::Physics2D::SetGravity(Vector2(0, -10));
        carrier = GameObject::Create("Carrier")->GetTransform();
        carrier->SetPosition({10, 5, 0});
    }
    static TrailObject* Link(const std::string& name, Vector3 at = {5000, 5000, 0}) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        // The mesh is a square from -0.5 to 0.5 made of two triangles, which gives the link its
        // width of one unit.
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Create(
            {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 1, 2, 0, 2, 3}));
        return object->AddComponent<TrailObject>();
    }
    // A null prefab leaves the template unset, so any chain must then come from elsewhere.
    // Everything here is set before Initialize, which the caller runs.
    static ObjectTrail* MakeTrail(const GameObject* prefab, bool addAtFront = true) {
        auto* trail = GameObject::Create("Object Trail")->AddComponent<ObjectTrail>();
        trail->m_AddAtFront = addAtFront;
        if (prefab) trail->m_TrailConfig.Prefab = Shared(const_cast<GameObject*>(prefab));
        return trail;
    }
    // Link names from the head, "(Clone)" dropped.
    static std::vector<std::string> Names(TrailObject* head) {
        std::vector<std::string> names;
        // The limit of 20 names ends the walk if links ever form a ring, so a broken chain fails
        // the comparison instead of hanging the test.
        for (TrailObject* link = head; link && names.size() < 20; link = link->Child()) {
            std::string name = link->GetGameObject()->Name();
            if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
            names.push_back(name);
        }
        return names;
    }
    static std::vector<Vector2> Positions(TrailObject* head) {
        std::vector<Vector2> positions;
        for (TrailObject* link = head; link; link = link->Child())
            positions.push_back(link->Position());
        return positions;
    }
};

TEST_F(ObjectTrailTest, EachRefreshTowsOneMoreObjectAtTheFrontOrAtTheTail) {
    struct Case {
        bool addAtFront;
        std::vector<std::string> names;
    };
    // Initialize tows A, then the refreshes bring B and C. At the front each new link becomes the
    // head, giving C, B, A; at the tail the order of arrival stays.
    for (const Case& c : {Case{true, {"C", "B", "A"}}, Case{false, {"A", "B", "C"}}}) {
        SCOPED_TRACE(c.addAtFront);
        ObjectTrail* trail = MakeTrail(Link("A")->GetGameObject(), c.addAtFront);
        trail->Initialize(carrier);
        EXPECT_EQ(trail->State(), ObjectTrailState::Attached);
        trail->OnBuffRefresh(nullptr, Link("B")->GetGameObject(), nullptr);
        trail->OnBuffRefresh(nullptr, Link("C")->GetGameObject(), nullptr);
        TrailObject* head = trail->FirstTrailObject();
        EXPECT_EQ(Names(head), c.names);
        // HeadParent is the point the head follows and is separate from the transform parent,
        // which is null for every link.
        EXPECT_EQ(head->HeadParent(), trail->Transform()) << "the head hangs from the trail";
        for (TrailObject* link = head; link; link = link->Child())
            EXPECT_EQ(link->Transform()->Parent(), nullptr) << "links move in world space, not with the plane";
        // They sway behind the carrier and end up hanging near it.
        for (int i = 0; i < 30; ++i)
            StepWithDelta(0.1);
        EXPECT_LT((head->Position() - Vector2(10, 5)).Magnitude(), 1.5f);
        // The next case builds its own trail on the same carrier, so this one is switched off
        // first.
        trail->GetGameObject()->SetActive(false);
    }
}

TEST_F(ObjectTrailTest, TemplateMayBeALinkAnObjectTrailOrABuff) {
    GameObject* link = Link("Kite")->GetGameObject();
    GameObject* wrapper = GameObject::Create("Wrapper");
    wrapper->AddComponent<ObjectTrail>()->m_TrailConfig.Prefab = Shared(link);
    GameObject* buff = GameObject::Create("Kite Buff");
    // The first effect affects Speed and has no trail, so the search has to go on to the second
    // one to find the template.
    auto* effect = buff->AddComponent<BuffTest::ProbeEffect>();
    effect->affects = Buffs::BuffEffect::Speed;
    effect = buff->AddComponent<BuffTest::ProbeEffect>();
    effect->affects = Buffs::BuffEffect::Trail;
    effect->hasTrail = true;
    effect->trail.Prefab = Shared(wrapper); // a buff naming an object trail naming a link
    // The three templates take one, two and three steps to reach the same link, and each must end
    // in a chain of just that link.
    for (GameObject* prefab : {link, wrapper, buff}) {
        SCOPED_TRACE(prefab->Name());
        ObjectTrail* trail = MakeTrail(prefab);
        trail->Initialize(carrier);
        EXPECT_EQ(Names(trail->FirstTrailObject()), (std::vector<std::string>{"Kite"}));
        trail->GetGameObject()->SetActive(false);
    }
    // The lookups wait one frame so that discarded copies have left the scene.
    Step();
    EXPECT_EQ(GameObject::Find("Wrapper(Clone)"), nullptr) << "the copies that led to the link are gone";
    EXPECT_EQ(GameObject::Find("Kite Buff(Clone)"), nullptr);
}

TEST_F(ObjectTrailTest, TemplateLoopStopsWithAnErrorNamingIt) {
    GameObject* loop = GameObject::Create("Loop");
    // The template names itself, so following it would never reach a link.
    loop->AddComponent<ObjectTrail>()->m_TrailConfig.Prefab = Shared(loop);
    ObjectTrail* trail = MakeTrail(loop);
    trail->Initialize(carrier);
    EXPECT_EQ(trail->FirstTrailObject(), nullptr);
    // Exactly one error is expected, so the search must stop at the loop and not report it on
    // every pass.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Loop"), 1u);
    EXPECT_EQ(trail->State(), ObjectTrailState::Attached) << "it tows nothing but still attaches";
}

TEST_F(ObjectTrailTest, DetachedTrailFallsForThreeSecondsThenGoesWithItsChain) {
    for (bool withChain : {true, false}) {
        SCOPED_TRACE(withChain);
        ObjectTrail* trail = MakeTrail(withChain ? Link("Kite")->GetGameObject() : nullptr);
        // A Ref turns false once its object is destroyed, so it can be tested after the trail is
        // gone, when a raw pointer could not.
        Engine::Ref<GameObject> object(trail->GetGameObject());
        trail->Initialize(carrier);
        // Two seconds let the chain settle near the carrier, so the height noted next is a steady
        // start for measuring the fall.
        for (int i = 0; i < 20; ++i)
            StepWithDelta(0.1);
        Engine::Ref<GameObject> link(withChain ? trail->FirstTrailObject()->GetGameObject() : nullptr);
        const float y = withChain ? trail->FirstTrailObject()->Position().y : 0.0f;
        trail->Detach(nullptr);
        // 29 steps of 0.1 make 2.9 seconds, just short of the limit, so the trail must still
        // exist. The three steps further down bring it to 3.2, which leaves room for rounding in
        // the summed times.
        for (int i = 0; i < 29; ++i)
            StepWithDelta(0.1);
        ASSERT_TRUE(object);
        if (withChain) {
            EXPECT_LT(trail->FirstTrailObject()->Position().y, y - 1.0f) << "the chain falls";
        }
        StepWithDelta(0.1);
        StepWithDelta(0.1);
        StepWithDelta(0.1);
        EXPECT_FALSE(object);
        EXPECT_FALSE(link);
    }
}

TEST_F(ObjectTrailTest, ShiftAndTeleportMoveEveryTowedLink) {
    ObjectTrail* trail = MakeTrail(Link("A")->GetGameObject());
    trail->Initialize(carrier);
    trail->OnBuffRefresh(nullptr, Link("B")->GetGameObject(), nullptr);
    for (int i = 0; i < 5; ++i)
        StepWithDelta(0.1);
    // The positions are copied as values, so the moves below do not change them.
    std::vector<Vector2> before = Positions(trail->FirstTrailObject());
    trail->OnTeleport(nullptr, Vector2(100, 0));
    // PreShift has to run before the carrier moves and PostShift after it, so that the links can
    // be carried along by the difference.
    trail->PreShift();
    carrier->SetPosition(carrier->Position() + Vector3(-20, 3, 0));
    trail->PostShift();
    const std::vector<Vector2> after = Positions(trail->FirstTrailObject());
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < after.size(); ++i) {
        // The teleport adds 100 in x to the links without moving the carrier, and the shift adds
        // -20 and 3, so each link ends 80 further in x and 3 in y.
        EXPECT_NEAR(after[i].x, before[i].x + 80, 1e-3f);
        EXPECT_NEAR(after[i].y, before[i].y + 3, 1e-3f);
    }
}

// A preset that opens its contact hook to the test.
class TouchablePreset : public PresetObjectTrail {
public:
    // Calls the trigger handler directly, so a contact needs no overlapping colliders or physics
    // step.
    void Contact(Engine::Collider2D* other) { OnTriggerEnter2D(other); }
};

// A buff controller that only counts what it is asked to apply.
class CountingBuffController : public Buffs::BuffController {
public:
    int applied = 0;
    // Returns null because no buff is made; the count alone shows whether the preset asked for
    // one.
    Buffs::IBuff* ApplyBuff(Buffs::IBuffable*, Engine::Transform*, const GameObject*, const GameObject*) override {
        ++applied;
        return nullptr;
    }
};

// A preset at the origin with four links "P1".."P4" from its right anchor (3, 0) to its left one (-3, 0), and a
// buff whose source is the preset.
class PresetTest : public ObjectTrailTest {
public:
    TouchablePreset* preset = nullptr;
    Buffs::Buff* buff = nullptr;

    void SetUp() override {
        ObjectTrailTest::SetUp();
        preset = GameObject::Create("Preset")->AddComponent<TouchablePreset>();
        preset->ResetToDefaults();
        // The links land at x = 1.8, 0.6, -0.6 and -1.8, evenly spaced between the anchors.
        // Keeping the world position while parenting preserves this, and it must be done before
        // the Step below, which strings whatever links the preset has.
        for (int i = 1; i <= 4; ++i)
            Link("P" + std::to_string(i), Vector3(3.0f - 1.2f * i, 0, 0))
                ->Transform()
                ->SetParent(preset->GetTransform(), true);
        buff = GameObject::Create("Buff")->AddComponent<Buffs::Buff>();
        buff->SetBuffSource(preset->GetTransform());
        Step(); // the preset strings its chain
    }
};

TEST_F(PresetTest, StringsItsLinksBetweenTheAnchors) {
    ASSERT_NE(preset->RightAttach(), preset->GetTransform());
    EXPECT_EQ(preset->RightAttach()->GetGameObject()->Name(), "Right Attach");
    EXPECT_EQ(preset->RightAttach()->LocalPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(preset->LeftAttach()->GetGameObject()->Name(), "Left Attach");
    // The left anchor is itself the last link of the chain, so four links give five entries; the
    // right anchor is not counted, as the head hangs from it.
    ASSERT_EQ(preset->TrailObjects().size(), 5u);
    EXPECT_EQ(Names(preset->HeadObject()), (std::vector<std::string>{"P1", "P2", "P3", "P4", "Left Attach"}));
    EXPECT_EQ(preset->HeadObject()->HeadParent(), preset->RightAttach());
    // Index 3 is P4, the link before the anchor, whose length limit the anchor takes over.
    EXPECT_EQ(preset->LeftAttach()->MaxLength, preset->TrailObjects()[3]->MaxLength);
    for (int i = 0; i < 20; ++i)
        StepWithDelta(0.1);
    EXPECT_EQ(preset->LeftAttach()->Position(), Vector2(-3, 0)) << "the far anchor stays";
    EXPECT_LT(preset->TrailObjects()[1]->Position().y, 0.0f) << "the links between sag";
}

TEST_F(PresetTest, AdoptedChainIsTowedAndThePresetFallsSilent) {
    // The anchors are held by Ref before the adoption, since they are destroyed in the frame after
    // it.
    Engine::Ref<GameObject> right(preset->RightAttach()->GetGameObject());
    Engine::Ref<GameObject> left(preset->LeftAttach()->GetGameObject());
    // Without a template, the links can only come from the preset behind the source buff, which
    // has to be set before Initialize.
    ObjectTrail* trail = MakeTrail(nullptr);
    trail->SetTrailSourceBuff(buff);
    trail->Initialize(carrier);
    TrailObject* head = trail->FirstTrailObject();
    // The left anchor is cut off on adoption, so the towed chain ends at P4.
    EXPECT_EQ(Names(head), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(head->Position(), Vector2(10, 5)) << "the head jumps to the trail";
    for (TrailObject* link = head; link; link = link->Child())
        EXPECT_EQ(link->Transform()->Parent(), nullptr);
    EXPECT_FALSE(preset->Enabled());
    EXPECT_EQ(preset->HeadObject(), nullptr);
    Step();
    EXPECT_FALSE(right);
    EXPECT_FALSE(left);
    // Destroying the anchors must not take any adopted link with them.
    EXPECT_EQ(Names(trail->FirstTrailObject()).size(), 4u);

    // Deaf to a second contact.
    auto* controller = GameObject::Create("Buff Controller")->AddComponent<CountingBuffController>();
    GameObject* planeObject = GameObject::Create("Plane");
    planeObject->AddComponent<FlyingTest::StillPlane>();
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetParent(planeObject->GetTransform(), false);
    auto* collider = body->AddComponent<Engine::BoxCollider2D>();
    // The template is set and the collider belongs to a plane, the same conditions under which an
    // enabled preset applies its buff, so a count of zero comes from the adoption.
    preset->m_BuffPrefab = Shared(buff->GetGameObject());
    preset->Contact(collider);
    EXPECT_EQ(controller->applied, 0);
}

TEST_F(PresetTest, ContactFromAPlaneAppliesTheBuffAndOtherContactsDoNot) {
    auto* controller = GameObject::Create("Buff Controller")->AddComponent<CountingBuffController>();
    // The preset is given no controller, so the counts mean something only if this one is the
    // shared instance.
    ASSERT_EQ(Buffs::BuffController::Instance(), controller);
    GameObject* planeObject = GameObject::Create("Plane");
    planeObject->AddComponent<FlyingTest::StillPlane>();
    // The collider sits on a child of the plane object, so the plane has to be found through the
    // parents of what was touched.
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetParent(planeObject->GetTransform(), false);
    auto* planeCollider = body->AddComponent<Engine::BoxCollider2D>();
    auto* birdCollider = GameObject::Create("Bird")->AddComponent<Engine::BoxCollider2D>();
    // Three contacts change one condition at a time: a plane without a template, a template
    // without a plane, then both, and only the last one counts.
    preset->Contact(planeCollider);
    EXPECT_EQ(controller->applied, 0) << "no buff template";
    preset->m_BuffPrefab = Shared(buff->GetGameObject());
    preset->Contact(birdCollider);
    EXPECT_EQ(controller->applied, 0);
    preset->Contact(planeCollider);
    EXPECT_EQ(controller->applied, 1);
}

TEST_F(PresetTest, AdoptedAtTheFrontOfAChainTheOldChainStaysTowedBehindIt) {
    ObjectTrail* trail = MakeTrail(Link("Old")->GetGameObject());
    trail->Initialize(carrier);
    // The refresh passes no link template, only the preset's transform as the source, so its whole
    // chain goes in front and P4 is joined to the old head.
    trail->OnBuffRefresh(buff, nullptr, preset->GetTransform());
    EXPECT_EQ(Names(trail->FirstTrailObject()), (std::vector<std::string>{"P1", "P2", "P3", "P4", "Old"}));
    // A frame later the anchors are gone, and the join between P4 and the old link must still
    // hold.
    Step();
    EXPECT_EQ(Names(trail->FirstTrailObject()).size(), 5u);
}

TEST_F(PresetTest, ATrailCarryingItsFirstLinkStillAdoptsThePresetAheadOfIt) {
    ObjectTrail* trail = MakeTrail(Link("Spare")->GetGameObject());
    // The link is placed under the trail before Initialize, which then uses it as the first link
    // and leaves the Spare template alone.
    Link("Carried")->Transform()->SetParent(trail->Transform(), false);
    trail->SetTrailSourceBuff(buff);
    trail->Initialize(carrier);
    EXPECT_EQ(Names(trail->FirstTrailObject()), (std::vector<std::string>{"P1", "P2", "P3", "P4", "Carried"}))
        << "the template's own link, not a spawned spare";
    EXPECT_FALSE(preset->Enabled());
}

TEST_F(ObjectTrailTest, PresetWithoutLinksStringsNothingAndGivesNothing) {
    auto* preset = GameObject::Create("Empty Preset")->AddComponent<PresetObjectTrail>();
    preset->ResetToDefaults();
    Step();
    EXPECT_EQ(preset->HeadObject(), nullptr);
    EXPECT_TRUE(preset->TrailObjects().empty());
    auto* buff = GameObject::Create("Buff")->AddComponent<Buffs::Buff>();
    buff->SetBuffSource(preset->GetTransform());
    ObjectTrail* trail = MakeTrail(nullptr);
    trail->SetTrailSourceBuff(buff);
    trail->Initialize(carrier);
    EXPECT_EQ(trail->FirstTrailObject(), nullptr);
    // With no chain to take over, the preset is not adopted and stays enabled, unlike one whose
    // links were taken.
    EXPECT_TRUE(preset->Enabled());
}

} // namespace
