/*
 * Tests how emitters turn frame time into emissions and how emitted items fly, scale, age and go
 * home. MakeEmitter builds an emitter with an exit point and a pool below it and stores that pool
 * in the fixture. An emission then takes an item out of the pool, and InFlight finds it by being
 * active and not directly under the pool. Tests that follow a single item stop the timed emission
 * and call Emit by hand, so the frame steps age that one item alone. Expected random values come
 * from replaying the same seed in the same order of draws.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/particles/EmitterItemPool.h"
#include "src/game/particles/EmitterItem_Star.h"
#include "src/game/particles/EmitterItem_WaterDrop.h"
#include "src/game/particles/Emitter_Stars.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/game/particles/Find_EmitPosition.h"
#include "src/game/particles/RepoolEmitterItemOnTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

namespace {

using namespace Aerivo::Particles;
using Engine::GameObject;
using Engine::Vector3;

// Counts its emissions.
class CountingEmitter : public Emitter {
public:
    // Replaces the whole emission, so the timing can be tested without an exit point or a pool.
    void Emit() override { ++Emissions; }
    int Emissions = 0;
};

// Shared builders and queries. InFlight depends on the pool that MakeEmitter stores, so a test
// calls MakeEmitter first.
class EmitterTest : public Support::EngineTest {
public:
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    // An emitter object with an exit point and a pool holding one inactive template item of kind I.
    template <class E, class I>
    E* MakeEmitter(const std::string& itemFields = "{}", const std::string& emitterFields = "{}") {
        GameObject* object = GameObject::Create("Emitter");
        auto* emitter = Support::AddAuthored<E>(object, emitterFields);
        // Set after the authored fields, so it wins over them. Without scatter the item starts
        // exactly at the exit: an emitter at (4, 5, 0) gives (4, 5, -0.1).
        emitter->EmitRadius = 0;
        Child(object, "Exit")->template AddComponent<Find_EmitPosition>();
        GameObject* poolObject = Child(object, "Pool");
        // Each call replaces the stored pool, so InFlight compares against the latest one. Tests
        // that build emitters in a loop destroy the previous emitter before the next round.
        pool = poolObject->AddComponent<EmitterItemPool>();
        GameObject* item = Child(poolObject, "Item");
        Support::AddAuthored<I>(item, itemFields);
        item->SetActive(false);
        return emitter;
    }
    // The items in flight: active, outside the pool.
    std::vector<GameObject*> InFlight(GameObject* scope = nullptr) const {
        std::vector<GameObject*> found;
        // The parent test looks at direct children of the pool, so a drop parented to the emitter
        // itself still counts. A scope narrows the result to items somewhere beneath that object;
        // without one, items at the top level count too.
        for (EmitterItem* item : GameObject::FindObjectsOfType<EmitterItem>())
            if (item->GetGameObject()->ActiveSelf() && item->GetTransform()->Parent() != pool->GetTransform() &&
                (!scope || item->GetTransform()->IsChildOf(scope->GetTransform())))
                found.push_back(item->GetGameObject());
        return found;
    }

    // Null until MakeEmitter runs; InFlight reads through it as soon as it meets an active item.
    EmitterItemPool* pool = nullptr;
};

TEST_F(EmitterTest, EmissionsFollowTheRateAndLongFramesCatchUp) {
    auto* emitter = GameObject::Create("Emitter")->AddComponent<CountingEmitter>();
    EXPECT_EQ(emitter->EmitRate(), 6);
    // Frames of a 24th: an emission every fourth.
    for (int i = 0; i < 3; ++i)
        StepWithDelta(1.0 / 24);
    // At 6 emissions a second the interval is 1/6 s, or 4/24. Three frames add up to 0.125 s and
    // fall short; the fourth reaches it.
    EXPECT_EQ(emitter->Emissions, 0);
    StepWithDelta(1.0 / 24);
    EXPECT_EQ(emitter->Emissions, 1);
    for (int i = 0; i < 4; ++i)
        StepWithDelta(1.0 / 24);
    EXPECT_EQ(emitter->Emissions, 2);

    // Raised so that the cap on a frame's delta cannot shorten the 0.5 s step below.
    Engine::Time::SetMaximumDeltaTime(1);
    auto* fresh = GameObject::Create("Fresh")->AddComponent<CountingEmitter>();
    emitter->Emissions = 0;
    // 0.5 s holds three intervals of 1/6 s, all emitted within one frame. The older emitter has
    // spent its 8/24 s on two emissions, so it starts level with the fresh one.
    StepWithDelta(0.5);
    EXPECT_EQ(emitter->Emissions, 3);
    EXPECT_EQ(fresh->Emissions, 3);
}

TEST_F(EmitterTest, LeftoverTimeSurvivesSwitchingOffAndOn) {
    auto* emitter = GameObject::Create("Emitter")->AddComponent<CountingEmitter>();
    StepWithDelta(0.125); // 0.125 of the 1/6 s spent
    emitter->DisableEmission();
    StepWithDelta(0.125);
    EXPECT_EQ(emitter->Emissions, 0);
    // Time that passes while switched off is not added: counting the second frame would give 0.25.
    EXPECT_NEAR(emitter->CurrentTime(), 0.125f, 1e-6f);
    emitter->EnableEmission();
    // 0.125 + 0.0625 = 0.1875 s passes 1/6 s once. Had switching off cleared the leftover, 0.0625
    // s alone would emit nothing.
    StepWithDelta(0.0625);
    EXPECT_EQ(emitter->Emissions, 1) << "the next emission comes when the rate allows, not earlier or later";
}

TEST_F(EmitterTest, ANonPositiveRateNeverEmits) {
    // A rate of 0 has no finite interval and -3 would give a negative one, which a catch-up loop
    // could subtract without end. Both have to mean no emission.
    for (const char* rate : {R"({"m_EmitRate": 0})", R"({"m_EmitRate": -3})"}) {
        auto* emitter = Support::AddAuthored<CountingEmitter, Emitter>(GameObject::Create("Emitter"), rate);
        Step(30);
        EXPECT_EQ(emitter->Emissions, 0) << rate;
    }
}

TEST_F(EmitterTest, AStarSwellsToItsLargestAtHalfLifeAndGoesBackOnTheFrameItsLifeIsOver) {
    // Equal minimum and maximum fix the life at 1 s whatever the random draw, and zero gravity
    // leaves scale and age as the things that change.
    auto* emitter = MakeEmitter<Emitter_Stars, EmitterItem_Star>(R"({"m_Gravity": [0, 0, 0], "m_MaxScale": [3, 3, 3]})",
                                                                 R"({"LifeTimeMin": 1, "LifeTimeMax": 1})");
    emitter->GetTransform()->SetPosition({4, 5, 0});
    emitter->Emit();
    std::vector<GameObject*> flying = InFlight();
    ASSERT_EQ(flying.size(), 1u);
    GameObject* star = flying[0];
    EXPECT_EQ(star->GetTransform()->Parent(), nullptr) << "at the top level, outside the world's shift";
    // The exit lies at z 0, so the -0.1 comes from the emission.
    EXPECT_EQ(star->GetTransform()->Position(), Vector3(4, 5, -0.1f));
    EXPECT_EQ(star->GetTransform()->LocalScale(), Vector3::One());
    // Keeps the coming frames from sending out further stars while this one is followed.
    emitter->DisableEmission();
    // Frames of an eighth: the fifth shows the scale of 0.5 s, the eighth reaches 1 s.
    float scales[8];
    // A frame shows the scale for the age before that frame: frame n shows (n - 1) / 8 s. The
    // scale is 1 + 2 sin(pi t), which gives 1 at 0 s, 3 at 0.5 s and about 2.41 at 0.75 s.
    for (float& scale : scales) {
        StepWithDelta(0.125);
        scale = star->GetTransform()->LocalScale().x;
        if (!star->ActiveSelf()) break;
    }
    EXPECT_NEAR(scales[0], 1, 1e-5f);
    EXPECT_NEAR(scales[4], 3, 1e-5f);
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_EQ(star->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_NEAR(scales[6], 1 + 2 * std::sin(0.75f * 3.14159265f), 1e-4f) << "still out on the seventh frame";
}

TEST_F(EmitterTest, BothKindsDrawVelocityRotationSpeedPositionAndLifeInThatOrder) {
    for (bool star : {true, false}) {
        SCOPED_TRACE(star ? "star" : "water drop");
        const std::string ranges =
            R"("LifeTimeMin": 1, "LifeTimeMax": 9, "SpawnVelocityMin": [-1, -2], "SpawnVelocityMax": [3, 4])";
        Emitter* emitter = star ? static_cast<Emitter*>(MakeEmitter<Emitter_Stars, EmitterItem_Star>(
                                      "{}", "{" + ranges + R"(, "SpawnRotationSpeedMin": [0, 10, 20],
                                                 "SpawnRotationSpeedMax": [5, 15, 25]})"))
                                : MakeEmitter<Emitter_WaterDrop, EmitterItem_WaterDrop>("{}", "{" + ranges + "}");
        // Overrides the zero radius from MakeEmitter, so that the scatter shows in the position.
        emitter->EmitRadius = 2;
        // With two exits the choice of exit depends on a random draw as well.
        Child(emitter->GetGameObject(), "Second Exit")
            ->AddComponent<Find_EmitPosition>()
            ->GetTransform()
            ->SetPosition({10, 0, 0});
        // No frame is stepped between seeding and emitting, so no timed emission can use up
        // numbers from the sequence.
        Engine::Random::InitState(42);
        emitter->Emit();

        // The same seed replays the same sequence. The draws below must keep the order of the
        // emission: one moved or extra draw shifts every value after it.
        Engine::Random::InitState(42);
        const float vx = Engine::Random::Range(-1.0f, 3.0f);
        const float vy = Engine::Random::Range(-2.0f, 4.0f);
        Vector3 spin;
        // A star takes three more draws for its spin. A water drop skips them, so its exit is
        // already the third draw.
        if (star) {
            spin.x = Engine::Random::Range(0.0f, 5.0f);
            spin.y = Engine::Random::Range(10.0f, 15.0f);
            spin.z = Engine::Random::Range(20.0f, 25.0f);
        }
        // The integer range leaves out its upper bound, giving 0 or 1: the exit at the origin or
        // the one at x 10.
        const float exitX = Engine::Random::Range(0, 2) == 0 ? 0.0f : 10.0f;
        const Vector3 scatter = Engine::Random::InsideUnitSphere() * 2.0f;
        const float life = Engine::Random::Range(1.0f, 9.0f);

        std::vector<GameObject*> flying = InFlight(nullptr);
        ASSERT_EQ(flying.size(), 1u);
        // The scatter comes from a sphere, but its z is dropped and the item stays at -0.1.
        EXPECT_EQ(flying[0]->GetTransform()->Position(), Vector3(exitX + scatter.x, scatter.y, -0.1f));
        if (auto* item = flying[0]->GetComponent<EmitterItem_Star>()) {
            EXPECT_EQ(item->Velocity(), Vector3(vx, vy, 0));
            EXPECT_EQ(item->RotationSpeed(), spin);
            EXPECT_EQ(item->LifeTime(), life);
        } else {
            auto* drop = flying[0]->GetComponent<EmitterItem_WaterDrop>();
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->LocalVelocity(), Vector3(vx, vy, 0));
            EXPECT_EQ(drop->LifeTime(), life);
        }
        // An item at the top level outlives its emitter. Left over, it would make the next round
        // find two items instead of one.
        Engine::Object::DestroyImmediate(emitter->GetGameObject());
        for (GameObject* item : flying)
            Engine::Object::DestroyImmediate(item);
    }
}

TEST_F(EmitterTest, GravityAddsEveryFrameWithoutTheFrameTime) {
    auto* emitter = MakeEmitter<Emitter_Stars, EmitterItem_Star>(R"({})", R"({"LifeTimeMin": 5, "LifeTimeMax": 5})");
    // Stops the timed emission; a direct call to Emit still works.
    emitter->DisableEmission();
    emitter->Emit();
    auto* star = InFlight()[0]->GetComponent<EmitterItem_Star>();
    const float y = star->GetTransform()->Position().y;
    // Each frame adds -0.02 to the velocity and then the whole velocity to the position. After
    // three frames the velocity is -0.06 and the position has moved by -0.02 - 0.04 - 0.06 =
    // -0.12.
    Step(3);
    EXPECT_NEAR(star->Velocity().y, -0.06f, 1e-6f);
    EXPECT_NEAR(star->GetTransform()->Position().y, y - 0.12f, 1e-6f);
}

TEST_F(EmitterTest, AParentedDropFollowsItsEmitterAndAFreeOneDoesNot) {
    for (bool parented : {true, false}) {
        auto* emitter = MakeEmitter<Emitter_WaterDrop, EmitterItem_WaterDrop>(
            R"({"m_LocalAcceleration": [0, 0, 0]})",
            parented ? R"({"m_SetEmitterAsParentOnEmit": true, "LifeTimeMin": 5, "LifeTimeMax": 5})"
                     : R"({"LifeTimeMin": 5, "LifeTimeMax": 5})");
        emitter->DisableEmission();
        emitter->Emit();
        // Passing the emitter as scope also proves the parenting: a drop that is not beneath it
        // would leave the list empty and at(0) would throw.
        GameObject* drop = InFlight(parented ? emitter->GetGameObject() : nullptr).at(0);
        const Vector3 before = drop->GetTransform()->Position();
        emitter->GetTransform()->SetPosition({10, 0, 0});
        Step(1);
        EXPECT_NEAR(drop->GetTransform()->Position().x, before.x + (parented ? 10 : 0), 1e-5f) << parented;
        // A parented drop is destroyed together with its emitter, which empties the reference; a
        // free one has to be destroyed by hand.
        Engine::Ref<GameObject> free(drop);
        GameObject::DestroyImmediate(emitter->GetGameObject());
        if (free) GameObject::DestroyImmediate(free.Get());
    }
}

TEST_F(EmitterTest, ThePlaneThroughADropSendsItBackAtOnce) {
    auto* emitter = MakeEmitter<Emitter_WaterDrop, EmitterItem_WaterDrop>(R"({"m_LocalAcceleration": [0, 0, 0]})",
                                                                          R"({"LifeTimeMin": 60, "LifeTimeMax": 60})");
    // Before the first emission the template is the pool's one child. The collider and trigger
    // component go on it now so that the emitted drop carries them.
    GameObject* templateDrop = pool->GetTransform()->GetChild(0)->GetGameObject();
    auto* box = templateDrop->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    templateDrop->AddComponent<RepoolEmitterItemOnTrigger>();
    emitter->DisableEmission();
    emitter->Emit();
    GameObject* drop = InFlight().at(0);

    GameObject* plane = GameObject::Create("Plane");
    plane->AddComponent<Aerivo::Flying::PlaneController>();
    plane->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    // The collider sits on a child, so the contact has to be traced to the PlaneController on the
    // parent object.
    Child(plane, "Body")->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
    plane->GetTransform()->SetPosition({30, 0, 0});
    // With the plane 30 units away the drop stays out. Its life is 60 s, so the return after the
    // plane moves comes from the contact and not from age.
    Step(3);
    EXPECT_TRUE(drop->ActiveSelf());
    plane->GetTransform()->SetPosition(drop->GetTransform()->Position());
    Step(3);
    EXPECT_FALSE(drop->ActiveSelf());
    EXPECT_EQ(drop->GetTransform()->Parent(), pool->GetTransform());
}

TEST_F(EmitterTest, ASteadyEmitterStopsCloningOnceEnoughItemsCirculate) {
    MakeEmitter<Emitter_Stars, EmitterItem_Star>("{}", R"({"LifeTimeMin": 0.5, "LifeTimeMax": 0.5})");
    Step(120);
    // Passing true counts inactive items too, so the template and those resting in the pool are
    // included. Six emissions a second with a life of 0.5 s keep about three in the air at once,
    // hence at least three.
    const size_t made = GameObject::FindObjectsOfType<EmitterItem>(true).size();
    EXPECT_GE(made, 3u);
    Step(240);
    EXPECT_EQ(GameObject::FindObjectsOfType<EmitterItem>(true).size(), made);
}

TEST_F(EmitterTest, AnIncompleteEmitterEmitsNothingAndSaysSoOnce) {
    // No exit point.
    GameObject* noExit = GameObject::Create("No exit");
    noExit->AddComponent<Emitter_Stars>();
    GameObject* poolObject = Child(noExit, "Pool");
    poolObject->AddComponent<EmitterItemPool>();
    GameObject* star = Child(poolObject, "Star");
    star->AddComponent<EmitterItem_Star>();
    star->SetActive(false);
    // No pool.
    GameObject* noPool = GameObject::Create("No pool");
    noPool->AddComponent<Emitter_WaterDrop>();
    Child(noPool, "Exit")->AddComponent<Find_EmitPosition>();
    // Emission falls due repeatedly in these frames, yet each emitter reports its missing part a
    // single time.
    Step(60);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "an exit point"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "a pool"), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<EmitterItem>(true).size(), 1u) << "nothing taken or cloned";
}

TEST_F(EmitterTest, AnItemOfTheWrongKindGoesBackToItsPool) {
    auto* emitter = MakeEmitter<Emitter_Stars, EmitterItem_WaterDrop>();
    Step(60);
    EXPECT_TRUE(InFlight().empty());
    // The clone is handed back after the mismatch and used again for the next emission, so the
    // pool stays at two children however often emission falls due.
    EXPECT_EQ(emitter->Pool()->GetTransform()->ChildCount(), 2) << "the template and the one clone, back home";
}

TEST_F(EmitterTest, ALifeOfZeroOrLessEndsOnItsFirstFrameWithoutNaN) {
    for (float life : {0.0f, -1.0f}) {
        auto* emitter = MakeEmitter<Emitter_WaterDrop, EmitterItem_WaterDrop>(
            R"({"m_MaxScale": [2, 2, 2]})",
            "{\"LifeTimeMin\": " + std::to_string(life) + ", \"LifeTimeMax\": " + std::to_string(life) + "}");
        emitter->DisableEmission();
        emitter->Emit();
        GameObject* drop = InFlight().at(0);
        // At a life of 0 a plain age / life would be 0 / 0 on this frame, and the NaN would end up
        // in the scale.
        Step(1);
        EXPECT_FALSE(drop->ActiveSelf()) << life;
        EXPECT_FALSE(std::isnan(drop->GetTransform()->LocalScale().x)) << life;
        GameObject::DestroyImmediate(emitter->GetGameObject());
    }
}

TEST_F(EmitterTest, ATriggerOnAnItemNeverEmittedLeavesIt) {
    GameObject* loose = GameObject::Create("Loose drop");
    // The disabled item does not age, so nothing but the trigger could send it away. It came from
    // no pool and has none to go back to.
    loose->AddComponent<EmitterItem_WaterDrop>()->SetEnabled(false);
    auto* box = loose->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    loose->AddComponent<RepoolEmitterItemOnTrigger>();
    GameObject* plane = GameObject::Create("Plane");
    plane->AddComponent<Aerivo::Flying::PlaneController>();
    plane->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    plane->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
    // Plane and drop both stand at the origin, so they overlap from the start.
    Step(3);
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_EQ(loose->GetTransform()->Parent(), nullptr);
}

} // namespace
