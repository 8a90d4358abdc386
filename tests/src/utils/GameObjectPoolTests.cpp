/*
 * Drives a pool that clones a template into an inactive holder object, moves instances out of that
 * holder on Spawn and back into it on Destroy. The fixture makes a parent and a template before
 * each test, and MakePool builds a pool from them with a chosen mode for the case that no instance
 * is left. Most tests then read two ordered lists, the holder's children and the active
 * references, because their order decides which instance comes out next and which is taken back
 * first. The later tests cover components that are told their pool, one that returns its object
 * after a time, and loading both types from a template.
 */
#include "MapTest.h"

#include "src/utils/GameObjectPool.h"
#include "src/utils/SimplePooledObject.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using PelkUtils::GameObjectPool;
using PelkUtils::SimplePooledObject;
using Mode = PelkUtils::GameObjectPool::ExhaustBehaviour;
using Strings = std::vector<std::string>;

namespace {

class GameObjectPoolTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Parent = GameObject::Create("parent");
        // The parent stands away from the origin so that world and local positions differ. A Spawn
        // that wrote its position as a local one would end up 5 units off on x and fail the
        // Position() checks.
        m_Parent->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        m_Template = GameObject::Create("t");
    }
    GameObjectPool* MakePool(int size, Mode mode) {
        GameObjectPool* pool = GameObjectPool::Create(m_Template, size, m_Parent->GetTransform());
        pool->SetExhaustionBehaviour(mode);
        return pool;
    }
    // A null transform becomes the text "null", so a dead reference shows up in a failed list
    // comparison instead of crashing the test.
    static Strings Names(const std::vector<Transform*>& transforms) {
        Strings names;
        for (Transform* t : transforms)
            names.push_back(t ? t->Name() : "null");
        return names;
    }
    static Strings HolderNames(GameObjectPool* pool) { return Names(pool->InactivePool()->Children()); }
    // Keeps the order of the pool's own active list, which runs from the instance out longest to
    // the newest.
    static Strings ActiveNames(GameObjectPool* pool) {
        std::vector<Transform*> active;
        for (const auto& ref : pool->ActivePool())
            active.push_back(ref.Get());
        return Names(active);
    }

    GameObject* m_Parent = nullptr;
    GameObject* m_Template = nullptr;
};

TEST_F(GameObjectPoolTest, CreateNamesThePoolAndItsInstances) {
    GameObjectPool* pool = MakePool(3, Mode::UseOldest);
    GameObject* object = pool->GetGameObject();
    EXPECT_EQ(object->Name(), "Pool - t");
    EXPECT_EQ(object->GetTransform()->Parent(), m_Parent->GetTransform());
    // The pool sits at its parent's origin in local terms, so in the world it stands at (5, 0, 0)
    // like the parent.
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(pool->PoolSize(), 3);

    Transform* holder = pool->InactivePool();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "Inactive Pool");
    EXPECT_EQ(holder->Parent(), object->GetTransform());
    // Only the holder is switched off. The instances keep their own flag on, as the loop below
    // checks, and are hidden through their parent, so leaving the holder is enough to make one
    // active.
    EXPECT_FALSE(holder->GetGameObject()->ActiveSelf());
    EXPECT_EQ(HolderNames(pool), (Strings{"t (Pooled) #000", "t (Pooled) #001", "t (Pooled) #002"}));
    for (Transform* instance : holder->Children()) {
        EXPECT_TRUE(instance->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(instance->GetGameObject()->ActiveInHierarchy());
    }
    EXPECT_EQ(pool->ExhaustionBehaviour(), Mode::UseOldest);

    GameObject* other = GameObject::Create("u");
    GameObjectPool* random = GameObjectPool::Create({m_Template, other}, 4, m_Parent->GetTransform());
    // With several templates the name shows the first one and the number of the others: two
    // templates give "(+1 more)".
    EXPECT_EQ(random->GetGameObject()->Name(), "Random Pool - t (+1 more)");
    // Which template each instance comes from is left to chance, so only the start of the name is
    // checked. Calling rfind with position 0 can match only at the start, which makes it a prefix
    // test.
    for (const std::string& name : HolderNames(random))
        EXPECT_TRUE(name.rfind("t (Pooled) #", 0) == 0 || name.rfind("u (Pooled) #", 0) == 0) << name;

    // A template that is itself a pooled instance gives its base name, not a doubled suffix.
    m_Template->SetName("t (Pooled) #007");
    EXPECT_EQ(HolderNames(MakePool(1, Mode::Ignore)), (Strings{"t (Pooled) #000"}));
}

TEST_F(GameObjectPoolTest, CreateRefusesAMissingParentOrTemplate) {
    try {
        GameObjectPool::Create(m_Template, 2, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Engine::ArgumentException& e) {
        // A missing parent throws, while a missing template, tested below, gives null and one
        // logged error per call. Callers have to handle both ways of failing.
        EXPECT_STREQ(e.what(), "Could not create GameObjectPool: parent cannot be null");
    }
    EXPECT_EQ(GameObjectPool::Create(std::vector<GameObject*>{}, 2, m_Parent->GetTransform()), nullptr);
    EXPECT_EQ(GameObjectPool::Create(nullptr, 2, m_Parent->GetTransform()), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to create PelkUtils.GameObjectPool: No prefab"), 2u);
    // Neither failed call may leave a half-built pool object under the parent.
    EXPECT_EQ(m_Parent->GetTransform()->ChildCount(), 0);
}

TEST_F(GameObjectPoolTest, SpawnTakesTheLastReturnedInstanceOutToThePosition) {
    GameObjectPool* pool = MakePool(3, Mode::Ignore);
    GameObject* a = pool->Spawn(Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(a, nullptr);
    // Instances are taken from the end of the holder's child list, so a fresh pool of three hands
    // out #002 first, then #001, then #000.
    EXPECT_EQ(a->Name(), "t (Pooled) #002");
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(1.0f, 2.0f, 3.0f));

    GameObject* b = pool->Spawn(Vector3::Zero(), Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(b->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);

    pool->Destroy(a);
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_EQ(ActiveNames(pool), (Strings{"t (Pooled) #001"}));
    // At this point the holder has #000 followed by the returned #002. The return put it at the
    // end, so the same object comes straight out again and not #000.
    EXPECT_EQ(pool->Spawn(Vector3::Zero()), a);
}

TEST_F(GameObjectPoolTest, UseOldestTakesBackTheInstanceOutLongest) {
    GameObjectPool* pool = MakePool(2, Mode::UseOldest);
    GameObject* a = pool->Spawn(Vector3(1.0f, 0.0f, 0.0f));
    GameObject* b = pool->Spawn(Vector3(2.0f, 0.0f, 0.0f));
    // Both instances are out, so the pool has to reuse one. It takes a, the first spawned, moves
    // it to the new position and puts it at the end of the active list, which leaves b as the
    // oldest.
    GameObject* again = pool->Spawn(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(pool->GetActiveAt(0), b->GetTransform());
    EXPECT_EQ(pool->GetActiveAt(1), a->GetTransform());
    // Taking back an instance makes no new one, so the size stays at 2.
    EXPECT_EQ(pool->PoolSize(), 2);
}

TEST_F(GameObjectPoolTest, GrowClonesAnActiveInstanceUnderTheNextId) {
    GameObjectPool* pool = MakePool(3, Mode::Grow);
    // All three instances are scaled, so the check on the clone's scale holds whichever of them
    // the pool copies. The template itself is left at its own scale.
    for (int i = 0; i < 3; ++i)
        pool->Spawn(Vector3::Zero())->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // The pool is used up with ids 0 to 2, so the clone gets id 3, raises the size to 4 and joins
    // the active list at its end, index 3.
    GameObject* grown = pool->Spawn(Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Name(), "t (Pooled) #003");
    EXPECT_EQ(pool->PoolSize(), 4);
    EXPECT_EQ(pool->GetActiveAt(3), grown->GetTransform());
    // A copy of an instance as it is now, not of the template.
    EXPECT_EQ(grown->GetTransform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(GameObjectPoolTest, IgnoreSpawnsNothingWhenEveryInstanceIsOut) {
    GameObjectPool* pool = MakePool(2, Mode::Ignore);
    pool->Spawn(Vector3(1.0f, 0.0f, 0.0f));
    pool->Spawn(Vector3(2.0f, 0.0f, 0.0f));
    // The caller gets null in this mode and must check for it. The lines below make sure the
    // refused call moved nothing.
    EXPECT_EQ(pool->Spawn(Vector3(3.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(ActiveNames(pool), (Strings{"t (Pooled) #001", "t (Pooled) #000"}));
    // Still at the place of its own spawn; UseOldest would have moved this one to (3, 0, 0).
    EXPECT_EQ(pool->GetActiveAt(0)->Position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pool->PoolSize(), 2);
}

TEST_F(GameObjectPoolTest, RandomScalingDrawsAUniformScaleInTheRange) {
    GameObjectPool* pool = MakePool(20, Mode::Ignore);
    pool->SetApplyRandomScaling(true);
    // The x of the range is the lower limit and the y is the upper one, both included.
    pool->SetScaleRange(Engine::Vector2(2.0f, 3.0f));
    // Each starts at the opposite limit, so the first drawn scale can replace both. If all draws
    // were equal, the two would end up equal and the last check would fail.
    float smallest = 3.0f, largest = 2.0f;
    // The loop depends on Ignore mode: after 20 spawns the pool returns null and the loop ends. A
    // mode that reuses or grows would keep it running.
    while (GameObject* spawned = pool->Spawn(Vector3::Zero())) {
        const Vector3 scale = spawned->GetTransform()->LocalScale();
        // Exact equality is right here, since one drawn number has to serve all three axes.
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, 2.0f);
        EXPECT_LE(scale.x, 3.0f);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    EXPECT_LT(smallest, largest);
}

TEST_F(GameObjectPoolTest, SetActiveCountSpawnsUpToThePoolSizeAndReturnsTheNewest) {
    GameObjectPool* pool = MakePool(3, Mode::UseOldest);
    // Five is more than the pool has, so the count stops at 3. UseOldest mode must not be used to
    // go on recycling instances towards the unreachable number.
    pool->SetActiveCount(5);
    EXPECT_EQ(ActiveNames(pool), (Strings{"t (Pooled) #002", "t (Pooled) #001", "t (Pooled) #000"}));
    // The newest go back first: #000, then #001. That is why the holder lists them in this order
    // and #002, the oldest, stays out.
    pool->SetActiveCount(1);
    EXPECT_EQ(ActiveNames(pool), (Strings{"t (Pooled) #002"}));
    EXPECT_EQ(HolderNames(pool), (Strings{"t (Pooled) #000", "t (Pooled) #001"}));
    // A negative count works like 0 and brings everything back in; the size still counts the
    // pooled instances.
    pool->SetActiveCount(-4);
    EXPECT_TRUE(pool->ActivePool().empty());
    EXPECT_EQ(pool->PoolSize(), 3);
}

// Instances destroyed behind the pool's back leave it unable to reach the count: it must stop anyway.
TEST_F(GameObjectPoolTest, SetActiveCountEndsWhenThePoolCannotGetMoreOut) {
    struct Case {
        Mode mode;
        bool destroyOut; // an instance that is out, else a pooled one
        int expectedOut;
        int expectedSize;
    };
    // In the first three rows one of three instances is gone, so 2 is the most that can be out,
    // while PoolSize still says 3 because a destroyed instance is not subtracted. Grow can make up
    // for the loss: it clones one of the two survivors, which gives 3 out and a size of 4.
    const Case cases[] = {
        {Mode::Ignore, false, 2, 3},
        {Mode::UseOldest, false, 2, 3},
        {Mode::UseOldest, true, 2, 3},
        {Mode::Grow, true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << (c.destroyOut ? " out" : " pooled"));
        GameObjectPool* pool = MakePool(3, c.mode);
        if (c.destroyOut) {
            // All three go out first, so that destroying the middle one leaves a dead reference
            // inside the active list. The second SetActiveCount(3) then starts with only two live
            // instances.
            pool->SetActiveCount(3);
            GameObject::DestroyImmediate(pool->GetActiveAt(1)->GetGameObject());
        } else {
            GameObject::DestroyImmediate(pool->InactivePool()->GetChild(0)->GetGameObject());
        }
        pool->SetActiveCount(3);
        EXPECT_EQ(pool->ActiveCount(), c.expectedOut);
        EXPECT_EQ(pool->PoolSize(), c.expectedSize);
    }
}

TEST_F(GameObjectPoolTest, GetActiveAtCountsFromTheOldest) {
    GameObjectPool* pool = MakePool(2, Mode::Ignore);
    GameObject* a = pool->Spawn(Vector3::Zero());
    GameObject* b = pool->Spawn(Vector3::Zero());
    struct Case {
        int index;
        Transform* expected;
    };
    // Index 0 is the instance out longest. An index past the end or below zero gives null and no
    // exception.
    const Case cases[] = {{0, a->GetTransform()}, {1, b->GetTransform()}, {2, nullptr}, {-1, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(pool->GetActiveAt(c.index), c.expected) << c.index;
}

TEST_F(GameObjectPoolTest, DestroyAllReturnsEveryInstanceNewestFirst) {
    GameObjectPool* pool = MakePool(3, Mode::Ignore);
    pool->SetActiveCount(3);
    pool->DestroyAll();
    EXPECT_TRUE(pool->ActivePool().empty());
    // Newest first into the holder, so the oldest is the next one out.
    EXPECT_EQ(HolderNames(pool), (Strings{"t (Pooled) #000", "t (Pooled) #001", "t (Pooled) #002"}));
}

TEST_F(GameObjectPoolTest, DestroyTakesInWhateverObjectItIsGiven) {
    GameObjectPool* pool = MakePool(2, Mode::Ignore);
    GameObject* out = pool->Spawn(Vector3::Zero());
    GameObject* stranger = GameObject::Create("stranger");
    // The pool does not check that it made the object. It moves the stranger under its holder like
    // any returned instance, and the active list stays as it was.
    pool->Destroy(stranger);
    // Null is accepted and ignored; the check at the end makes sure that no error was logged for
    // it.
    pool->Destroy(nullptr);
    EXPECT_EQ(stranger->GetTransform()->Parent(), pool->InactivePool());
    EXPECT_EQ(ActiveNames(pool), (Strings{out->Name()}));
    // The stranger is the last child of the holder, so it is the next one out.
    EXPECT_EQ(pool->Spawn(Vector3::Zero()), stranger);
    EXPECT_EQ(ActiveNames(pool), (Strings{out->Name(), "stranger"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(GameObjectPoolTest, APoolThatWasNeverInitialisedDoesNothing) {
    // Adding the component directly skips Create, so there is no template, no holder and no
    // instance. Each call below has to cope with that state.
    GameObjectPool* pool = GameObject::Create("bare")->AddComponent<GameObjectPool>();
    EXPECT_EQ(pool->ExhaustionBehaviour(), Mode::UseOldest);
    EXPECT_FALSE(pool->ApplyRandomScaling());
    EXPECT_EQ(pool->ScaleRange(), Engine::Vector2(1.0f, 1.0f));
    pool->DestroyAll();
    pool->SetActiveCount(3);
    pool->Destroy(m_Template);
    EXPECT_EQ(pool->Spawn(Vector3::Zero()), nullptr);
    EXPECT_EQ(pool->GetActiveAt(0), nullptr);
    // Also shows that Destroy(m_Template) did not move the template under a pool that has no
    // holder.
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 0);

    pool->Initialize({m_Template}, 1);
    // The second call is ignored. Otherwise the size would be 5 or 6 and not 1.
    pool->Initialize({m_Template}, 5);
    EXPECT_EQ(pool->PoolSize(), 1);
}

// --- pooled objects ---------------------------------------------------------------------------------

class PooledProbe : public Engine::Behaviour, public PelkUtils::IPooledObject {
public:
    void SetGameObjectPool(GameObjectPool* pool) override { m_Pool = pool; }
    // Hands the object back to the pool instead of destroying it. It needs m_Pool, so
    // SetGameObjectPool has to have run before.
    void Destroy() override { m_Pool->Destroy(GetGameObject()); }
    Engine::Ref<GameObjectPool> m_Pool;
};

TEST_F(GameObjectPoolTest, EveryPooledComponentOfAnInstanceLearnsItsPool) {
    GameObject* inner = GameObject::Create("inner");
    inner->GetTransform()->SetParent(m_Template->GetTransform());
    inner->AddComponent<PooledProbe>();
    // The inner object is switched off in the template, so the pool has to search inactive
    // children as well when it tells the components about itself.
    inner->SetActive(false);
    m_Template->AddComponent<PooledProbe>();

    GameObjectPool* pool = MakePool(2, Mode::Ignore);
    for (Transform* instance : pool->InactivePool()->Children()) {
        // The flag includes inactive objects. Without it the inner probe would be missed, as would
        // anything hidden by the inactive holder. Two are expected: one on the root and one on
        // "inner".
        auto pooled = instance->GetGameObject()->GetComponentsInChildren<PooledProbe>(true);
        ASSERT_EQ(pooled.size(), 2u);
        for (PooledProbe* p : pooled)
            EXPECT_EQ(p->m_Pool.Get(), pool);
    }
    // Only the clones are told about the pool; the template's own component keeps its null
    // reference.
    EXPECT_EQ(m_Template->GetComponent<PooledProbe>()->m_Pool.Get(), nullptr);
}

TEST_F(GameObjectPoolTest, SimplePooledObjectReturnsItselfAfterMaxDuration) {
    // The clones copy the duration (the template's own schedule of 1 s does not come due in this test).
    m_Template->AddComponent<SimplePooledObject>()->SetMaxDuration(0.25f); // 15 frames
    GameObjectPool* pool = MakePool(1, Mode::UseOldest);
    GameObject* instance = pool->Spawn(Vector3::Zero());
    auto* pooled = instance->GetComponent<SimplePooledObject>();
    EXPECT_EQ(pooled->GetGameObjectPool(), pool);

    // At 60 frames a second 0.25 s is 15 frames. Steps of 14 and then 2 check both sides of that
    // moment without tying the test to the exact frame.
    Step(14);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    Step(2);
    EXPECT_FALSE(instance->ActiveInHierarchy());
    EXPECT_TRUE(pool->ActivePool().empty());

    // Each spawn starts its own time: a return cancels the pending one.
    instance = pool->Spawn(Vector3::Zero());
    // Ten frames before the return and ten after the new spawn make 20, more than the 15 allowed.
    // If the first schedule had survived the return, it would pull the instance in during the
    // second ten.
    Step(10);
    pool->Destroy(instance);
    instance = pool->Spawn(Vector3::Zero());
    Step(10);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    // Re-enabling the component alone keeps one scheduled return, restarted.
    pooled->SetEnabled(false);
    pooled->SetEnabled(true);
    EXPECT_EQ(pooled->RunningRoutineCount(), 1u);
    // Ten frames had already passed before the component was switched off and on, so 14 more would
    // be too many without a restart. The instance being still out proves that the time began
    // again.
    Step(14);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    Step(2);
    EXPECT_FALSE(instance->ActiveInHierarchy());
    EXPECT_EQ(pooled->RunningRoutineCount(), 0u);
}

TEST_F(GameObjectPoolTest, SimplePooledObjectWithoutAPoolLogsAndStays) {
    // The template is a live object outside any pool, so its own component counts down too. The
    // default of 1 s is 60 frames: 55 steps are too few and 65 are enough.
    auto* pooled = m_Template->AddComponent<SimplePooledObject>();
    EXPECT_EQ(pooled->MaxDuration(), 1.0f);
    Step(55);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no pool"), 0u);
    Step(10);
    // With no pool to return to, it logs one error and leaves the object active.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no pool"), 1u);
    EXPECT_TRUE(m_Template->ActiveInHierarchy());
    pooled->SetMaxDuration(3.0f);
    // Reset brings back the default duration of 1 s, not the value last set.
    pooled->Reset();
    EXPECT_EQ(pooled->MaxDuration(), 1.0f);
}

// Both are types that templates name: a template's authored duration reaches the pooled object.
class PooledTemplateTest : public Support::MapTest {};

TEST_F(PooledTemplateTest, APooledObjectAndAPoolLoadFromATemplateWithTheirAuthoredFields) {
    // The path is written relative to the asset root, while the load below puts "Assets/" in
    // front. The pool component has no fields, so it must come up with its defaults.
    Write("Templates/Bullet.template", R"({"guid": "0000000000000000000000000000b001", "root": {"name": "Bullet",
        "components": [{"type": "PelkUtils.SimplePooledObject", "fields": {"m_MaxDuration": 2.5}},
                       {"type": "PelkUtils.GameObjectPool"}]}})");
    auto bullet = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Templates/Bullet.template");
    ASSERT_TRUE(bullet);
    ASSERT_NE(bullet->GetComponent<SimplePooledObject>(), nullptr);
    EXPECT_EQ(bullet->GetComponent<SimplePooledObject>()->MaxDuration(), 2.5f);
    ASSERT_NE(bullet->GetComponent<GameObjectPool>(), nullptr);
    EXPECT_EQ(bullet->GetComponent<GameObjectPool>()->ExhaustionBehaviour(), Mode::UseOldest);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
