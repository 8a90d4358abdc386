/*
 * Drives the trail kinds through their life on an engine stepped frame by frame, and checks
 * parent, state, width and colour after each stage. A trail is taken from a pool, attached to the
 * carrier by Initialize, let go by Detach, and ends in the pool or, without one, with its object
 * destroyed. Spawning alone does not attach, so Initialize has to follow each take. The speed line
 * tests differ in that the line itself starts and releases its trail, according to how fast the
 * test moves the plane. Times and distances are picked to fall clearly on one side of a limit, so
 * changing a frame length or a duration means working the sums out again.
 */
#include "EngineTest.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/trails/BasicTrail.h"
#include "src/game/flying/trails/ExhaustTrail.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/flying/trails/PaintTrail.h"
#include "src/game/flying/trails/SpeedLine.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace Aerivo::Flying;
using namespace Aerivo::Flying::Trails;
using Engine::Vector2;
using Engine::Vector3;

// A carrier and, beside it, a "throttle-on pool" object: detached trails go under it as the plane's do.
class PlaneTrailTest : public Support::EngineTest {
public:
    Engine::Transform* carrier = nullptr;
    Engine::Transform* detachParent = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        carrier = Engine::GameObject::Create("Carrier")->GetTransform();
        detachParent = Engine::GameObject::Create("Throttle On Pool")->GetTransform();
    }

    // Gives null both when the pool has nothing to hand out and when the instance lacks a T, so a
    // caller that may meet either has to check. The instance comes out at the origin and
    // unattached.
    template <class T> static T* Take(PelkUtils::GameObjectPool* pool) {
        Engine::GameObject* instance = pool->Spawn(Vector3());
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    // Goes by the parent: a returned trail hangs under the pool's inactive holder, which tells it
    // apart from one that is merely detached or switched off.
    static bool InPool(PelkUtils::GameObjectPool* pool, Engine::Component* trail) {
        return trail->GetTransform()->Parent() == pool->InactivePool();
    }
};

// A pool of a single instance, so a second take while the first is still out yields the same
// object. The reuse tests depend on that.
PelkUtils::GameObjectPool* BasicPool(float detachDuration, Engine::Transform* parent) {
    Engine::GameObject* prefab = Engine::GameObject::Create("Basic");
    prefab->AddComponent<BasicTrail>()->SetDetachDuration(detachDuration);
    return PelkUtils::GameObjectPool::Create(prefab, 1, parent);
}

TEST_F(PlaneTrailTest, BasicTrailAttachesDetachesAndReturnsToItsPool) {
    // A detach duration of 0 lets the trail end within the single Step that follows Detach.
    PelkUtils::GameObjectPool* pool = BasicPool(0, detachParent);
    auto* trail = Take<BasicTrail>(pool);
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->IsActive());
    // The carrier is away from the origin where the trail was spawned, so a local position of zero
    // proves that attaching moves the trail onto the carrier instead of keeping its old offset.
    carrier->SetPosition({3, 4, 0});
    trail->Initialize(carrier);
    EXPECT_EQ(trail->State(), BasicTrailState::Attached);
    EXPECT_EQ(trail->Transform()->Parent(), carrier);
    EXPECT_EQ(trail->Transform()->LocalPosition(), Vector3());
    // Moves the carrier once more, so the position checked after Detach can only be the one the
    // trail had while carried: changing the parent must keep the world position.
    carrier->SetPosition({5, 6, 0});
    trail->Detach(detachParent);
    EXPECT_EQ(trail->State(), BasicTrailState::Detached);
    EXPECT_EQ(trail->Transform()->Parent(), detachParent);
    EXPECT_EQ(trail->Transform()->Position(), Vector3(5, 6, 0));
    Step();
    EXPECT_EQ(trail->State(), BasicTrailState::Unknown);
    EXPECT_FALSE(trail->IsActive());
    EXPECT_TRUE(InPool(pool, trail));
    // Without a pool the object itself goes.
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    loose->AddComponent<BasicTrail>()->Destroy();
    Step();
    EXPECT_EQ(Engine::GameObject::Find("Loose"), nullptr);
}

TEST_F(PlaneTrailTest, TrailReusedEarlyByItsPoolStaysAttached) {
    PelkUtils::GameObjectPool* pool = BasicPool(1, detachParent);
    auto* trail = Take<BasicTrail>(pool);
    trail->Initialize(carrier);
    trail->Detach(detachParent);
    // Half of the 1 s detach duration passes, so the trail's end is still pending when the pool
    // hands it out again.
    StepWithDelta(0.5);
    // The pool of one hands its oldest instance out again, through the inactive holder.
    ASSERT_EQ(Take<BasicTrail>(pool), trail);
    trail->Initialize(carrier);
    // 20 frames of 0.25 s make 5 s, far past the 1 s duration. A countdown left over from the
    // first Detach would have put the trail back in the pool by now.
    for (int i = 0; i < 20; ++i)
        StepWithDelta(0.25);
    EXPECT_EQ(trail->State(), BasicTrailState::Attached);
    EXPECT_EQ(trail->Transform()->Parent(), carrier);
    // And it still finishes once detached again.
    trail->Detach(detachParent);
    // 5 frames of 0.25 s give 1.25 s, just over the duration of 1 s.
    for (int i = 0; i < 5; ++i)
        StepWithDelta(0.25);
    EXPECT_TRUE(InPool(pool, trail));
}

TEST_F(PlaneTrailTest, ConfigChoosesByThrottleAndAnUnmovedPostShiftShiftsNothing) {
    PlaneTrailConfig config;
    // Only the throttle-on flag is set, so the throttle-off answer below has to stay false on its
    // own.
    config.IsActiveWhenThrottleOn = true;
    EXPECT_TRUE(config.IsActiveForThrottle(true));
    EXPECT_FALSE(config.IsActiveForThrottle(false));
    config.SetPriorty(3);
    const PlaneTrailConfig copy(config);
    EXPECT_EQ(copy.Priorty(), 3);
    EXPECT_TRUE(copy.IsActiveWhenThrottleOn);

    // Records the deltas in place of applying them, which shows both whether PostShift calls Shift
    // and with what.
    struct ShiftProbe : BasicTrail {
        std::vector<Vector2> shifts;
        void Shift(Vector2 delta) override { shifts.push_back(delta); }
    };
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<ShiftProbe>();
    probe->GetTransform()->SetPosition({2, 3, 0});
    probe->PreShift();
    probe->PostShift();
    // The first pair saw no movement and still called Shift, with (0, 0). Here the probe goes from
    // (2, 3) to (-1, 5), so the delta is -1 - 2 = -3 and 5 - 3 = 2; the change in z is dropped.
    probe->PreShift();
    probe->GetTransform()->SetPosition({-1, 5, 7});
    probe->PostShift();
    EXPECT_EQ(probe->shifts, (std::vector<Vector2>{Vector2(0, 0), Vector2(-3, 2)}));
}

// A speed line under a plane; frames of 0.1 s move the line by speed x 0.1.
class SpeedLineTest : public PlaneTrailTest {
public:
    PlaneController* plane = nullptr;
    SpeedLine* line = nullptr;
    float x = 0.0f;

    // Without a plane trail the template is a bare object, which is what the error case needs.
    // With one, the detach duration of 5 s keeps a released trail active long enough to be looked
    // at.
    void Make(bool withPlaneTrail, float altitude = 50) {
        auto* planeObject = Engine::GameObject::Create("Plane");
        planeObject->GetTransform()->SetPosition({0, altitude, 0});
        plane = planeObject->AddComponent<PlaneController>();
        // Held in the air, so that only the test moves it.
        plane->SetIsFlying(true);
        plane->DisableFlight();
        auto* lineObject = Engine::GameObject::Create("Speed Line");
        lineObject->GetTransform()->SetParent(planeObject->GetTransform(), false);
        line = lineObject->AddComponent<SpeedLine>();
        Engine::GameObject* prefab = Engine::GameObject::Create("Line Trail");
        if (withPlaneTrail) prefab->AddComponent<BasicTrail>()->SetDetachDuration(5);
        line->SetTrailPrefab(Engine::Asset<Engine::GameObject>(std::shared_ptr<void>(), prefab)); // not owned
        Step();
    }
    // One frame at the fraction of MinSpeed.
    void Fly(float fraction) {
        // The distance is MinSpeed x fraction x 0.1 and the frame lasts 0.1 s, so the plane's
        // speed is exactly that fraction of MinSpeed. The height is read back from the transform,
        // which keeps the altitude given to Make.
        x += fraction * line->MinSpeed() * 0.1f;
        plane->GetTransform()->SetPosition({x, plane->GetTransform()->Position().y, 0});
        StepWithDelta(0.1);
    }
};

TEST_F(SpeedLineTest, StartsAboveTheSpeedKeepsItInTheGapAndLetsGoBelowIt) {
    Make(true);
    EXPECT_NE(line->Plane(), nullptr);
    // Starting and releasing have different limits. 0.95 of MinSpeed is too slow to start a trail,
    // yet the same 0.95 keeps one that is already running; the release comes somewhere between
    // 0.95 and 0.89. The gap stops a plane flying near MinSpeed from starting and dropping trails
    // by turns.
    Fly(0.95f);
    EXPECT_EQ(line->ActiveTrail(), nullptr);
    Fly(1.1f);
    IPlaneTrail* trail = line->ActiveTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Transform()->Parent(), line->GetTransform());
    Fly(0.95f);
    EXPECT_EQ(line->ActiveTrail(), trail);
    Fly(1.2f);
    EXPECT_EQ(line->ActiveTrail(), trail);
    Fly(0.89f);
    EXPECT_EQ(line->ActiveTrail(), nullptr);
    EXPECT_EQ(trail->Transform()->Parent(), plane->GetTransform()); // the root of the line's hierarchy
    // Letting go only detaches: the trail lives on through its own detach duration while the line
    // already counts as having none.
    EXPECT_TRUE(trail->IsActive());
    // A frame of no time: no speed, nothing changes, nothing breaks.
    Fly(1.1f);
    ASSERT_NE(line->ActiveTrail(), nullptr);
    StepWithDelta(0);
    EXPECT_NE(line->ActiveTrail(), nullptr);
}

TEST_F(SpeedLineTest, StartsNoneAtTheMinimumAltitude) {
    Make(true, 10);
    // Twice MinSpeed would start a trail at the default altitude of 50, so here the height alone
    // holds it back.
    Fly(2);
    Fly(2);
    EXPECT_EQ(line->ActiveTrail(), nullptr);
}

TEST_F(SpeedLineTest, TemplateWithoutPlaneTrailIsLoggedAndGoesBack) {
    Make(false);
    Fly(2);
    EXPECT_EQ(line->ActiveTrail(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no plane trail"), 1u);
    // The instance was spawned before its missing trail was noticed, so it has to be handed back
    // or the pool would count it as active from then on.
    EXPECT_EQ(line->Pool()->ActiveCount(), 0);
}

// A pooled ribbon trail: renderer widths 0.2 to 1, duration 2.
class RibbonTrailTest : public PlaneTrailTest {
public:
    // Ribbons sample at camera renders.
    void SetUp() override {
        PlaneTrailTest::SetUp();
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    }
    // Builds the template whole before the pool is created from it. T shares an object with the
    // ribbon renderer, while the optional splotches sit on a child with a particle system of their
    // own.
    template <class T> PelkUtils::GameObjectPool* Pool(int size, bool splotches = false) {
        Engine::GameObject* prefab = Engine::GameObject::Create("Ribbon");
        auto* renderer = prefab->AddComponent<FlightTrailRenderer>();
        renderer->SetStartWidth(0.2f);
        renderer->SetEndWidth(1.0f);
        renderer->Params().Duration = 2;
        prefab->AddComponent<T>();
        if (splotches) {
            Engine::GameObject* child = Engine::GameObject::Create("Splotches");
            child->GetTransform()->SetParent(prefab->GetTransform(), false);
            child->AddComponent<Engine::ParticleSystem>();
            child->AddComponent<Engine::ParticleSystemRenderer>();
        }
        return PelkUtils::GameObjectPool::Create(prefab, size, detachParent);
    }
    // A renderer may have no point list at all; that counts as zero points.
    static int PointCount(FlightTrailRenderer* renderer) {
        return renderer->Points() ? renderer->Points()->Count() : 0;
    }
    // Frames of 0.1 s with the carrier moving right, so ribbons have points.
    void Fly(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product that lands just under a whole
        // number does not lose a frame. Fly(0.5) gives 5 frames and moves the carrier 2.5 units.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            carrier->SetPosition(carrier->Position() + Vector3(0.5f, 0, 0));
            StepWithDelta(0.1);
        }
    }
};

TEST_F(RibbonTrailTest, ExhaustWidensAfterALongAttachmentAndFadesOutOverHalfTheDuration) {
    PelkUtils::GameObjectPool* pool = Pool<ExhaustTrail>(1);
    auto* trail = Take<ExhaustTrail>(pool);
    trail->Initialize(carrier);
    FlightTrailRenderer* ribbon = trail->Trail();
    // A fresh ribbon is uniform: the end starts at the start width of 0.2 and grows to the
    // authored 1.0 over the first second.
    EXPECT_FLOAT_EQ(ribbon->StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(ribbon->EndWidth(), 0.2f);
    Fly(0.5);
    // Halfway through that second the width is 0.2 + 0.8 x 0.5 = 0.6. The tolerance allows for
    // about one frame, which is worth 0.08.
    EXPECT_NEAR(ribbon->EndWidth(), 0.6f, 0.09f);
    Fly(1.5);
    EXPECT_FLOAT_EQ(ribbon->EndWidth(), 1.0f);
    trail->Detach(detachParent);
    // Half of the renderer's duration of 2. The trail was attached for 2 s, more than the one
    // second needed, so it may also grow while it fades.
    EXPECT_FLOAT_EQ(trail->DetachDuration(), 1.0f);
    EXPECT_TRUE(trail->CanGrow());
    Fly(0.5);
    // Over the detach second the end widens from 1.0 towards 2.0 while the alpha falls from 1 to
    // 0, so both are halfway after 0.5 s.
    EXPECT_NEAR(ribbon->EndWidth(), 1.5f, 0.11f);
    EXPECT_NEAR(ribbon->TintColour().a, 0.5f, 0.11f);
    EXPECT_NEAR(ribbon->EndWidth() - 1.0f, 1.0f - ribbon->TintColour().a, 0.01f); // both follow the state time
    // 0.9 s after detaching the trail is still fading; the next 0.2 s take it to 1.1 s, past its
    // end.
    Fly(0.4);
    EXPECT_EQ(trail->State(), ExhaustTrailState::Detached);
    Fly(0.2);
    EXPECT_EQ(trail->State(), ExhaustTrailState::Unknown);
    EXPECT_TRUE(InPool(pool, trail));
    EXPECT_NEAR(ribbon->EndWidth(), 2.0f, 0.01f);
    // Re-initialised from the pool: authored widths back, uniform ribbon, opaque.
    ASSERT_EQ(Take<ExhaustTrail>(pool), trail);
    trail->Initialize(carrier);
    EXPECT_FLOAT_EQ(ribbon->StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(ribbon->EndWidth(), 0.2f);
    EXPECT_EQ(ribbon->TintColour(), Engine::Color(1, 1, 1, 1));
    // Points left from the last use would join the old place to the new one with a streak.
    EXPECT_EQ(PointCount(ribbon), 0);
}

TEST_F(RibbonTrailTest, ExhaustDetachedWithinASecondKeepsItsWidth) {
    auto* trail = Take<ExhaustTrail>(Pool<ExhaustTrail>(1));
    trail->Initialize(carrier);
    // Attached for only half a second, the ribbon is let go at a width of about 0.6. It stays
    // there, and only the fade goes on.
    Fly(0.5);
    trail->Detach(detachParent);
    const float width = trail->Trail()->EndWidth();
    EXPECT_FALSE(trail->CanGrow());
    Fly(0.5);
    EXPECT_FLOAT_EQ(trail->Trail()->EndWidth(), width);
    EXPECT_NEAR(trail->Trail()->TintColour().a, 0.5f, 0.11f);
}

TEST_F(RibbonTrailTest, ExhaustTakenAgainWhileAttachedRestartsItsWidening) {
    PelkUtils::GameObjectPool* pool = Pool<ExhaustTrail>(1);
    auto* trail = Take<ExhaustTrail>(pool);
    trail->Initialize(carrier);
    // Long enough for the end to reach its full 1.0, so the 0.2 checked after the second
    // Initialize shows a real reset.
    Fly(1.5);
    // The pool of one hands it out again through its inactive holder, where its routine ended.
    ASSERT_EQ(Take<ExhaustTrail>(pool), trail);
    trail->Initialize(carrier);
    EXPECT_FLOAT_EQ(trail->Trail()->EndWidth(), 0.2f);
    Fly(0.5);
    EXPECT_EQ(trail->State(), ExhaustTrailState::Attached);
    // The same value as half a second into a first attachment: the widening counts from the new
    // Initialize and not from the 1.5 s before it.
    EXPECT_NEAR(trail->Trail()->EndWidth(), 0.6f, 0.09f);
}

TEST_F(RibbonTrailTest, ShiftsMovePointsAndOnlyADetachedTrailObject) {
    for (bool paint : {false, true}) {
        SCOPED_TRACE(paint ? "paint" : "exhaust");
        PelkUtils::GameObjectPool* pool = paint ? Pool<PaintTrail>(1) : Pool<ExhaustTrail>(1);
        IPlaneTrail* trail = pool->Spawn(Vector3())->GetComponent<IPlaneTrail>();
        auto* ribbon = trail->Transform()->GetComponent<FlightTrailRenderer>();
        trail->Initialize(carrier);
        Fly(0.3);
        ASSERT_GE(PointCount(ribbon), 2);
        const Vector3 point = (*ribbon->Points())[0].Position;
        const Vector3 object = trail->Transform()->Position();
        // Ribbon points lie in world space and have to be moved by hand. The attached object
        // follows its carrier, so shifting it here as well would move it twice.
        trail->Shift({10, 0});
        EXPECT_EQ((*ribbon->Points())[0].Position, point + Vector3(10, 0, 0));
        EXPECT_EQ(trail->Transform()->Position(), object);
        // A teleport moves the points like a shift does, which brings their total offset to (10,
        // 5).
        trail->OnTeleport(nullptr, {0, 5});
        EXPECT_EQ((*ribbon->Points())[0].Position, point + Vector3(10, 5, 0));
        trail->Detach(detachParent);
        // Once detached, nothing carries the object, so Shift has to move it along with the
        // points. The points are back where they began, while the object, unmoved until now, ends
        // at (-10, -5) from its start.
        trail->Shift({-10, -5});
        EXPECT_EQ((*ribbon->Points())[0].Position, point);
        EXPECT_EQ(trail->Transform()->Position(), object + Vector3(-10, -5, 0));
        // Back to the origin, so the second kind of trail starts from the same place as the first.
        carrier->SetPosition(Vector3());
    }
}

TEST_F(RibbonTrailTest, PaintTrailColoursRibbonAndSplotchesAndKeepsItsColourOnceDetached) {
    PelkUtils::GameObjectPool* pool = Pool<PaintTrail>(2, true);
    const Engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    // The colour is static and shared by the paint trails, so this default has to be read before
    // the first SetColour.
    EXPECT_EQ(PaintTrail::Colour(), Engine::Color(0, 0, 0, 1));
    PaintTrail::SetColour(red);
    auto* first = Take<PaintTrail>(pool);
    first->Initialize(carrier);
    Engine::ParticleSystem* splotches = first->SplotchParticles();
    ASSERT_NE(splotches, nullptr);
    EXPECT_TRUE(splotches->IsPlaying());
    // The splotches are tinted through their renderer's property block, so the colour is read from
    // there and not from a material.
    Engine::MaterialPropertyBlock block;
    splotches->GetComponent<Engine::ParticleSystemRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), red);
    EXPECT_EQ(first->Trail()->Strips()[0].Colour().GetColor(0.5f), red);
    Fly(0.5);
    first->Detach(detachParent);
    // Detaching stops new splotches at once, but the trail itself stays until its pending removal
    // is due.
    EXPECT_FALSE(splotches->IsEmitting());
    EXPECT_TRUE(first->IsDestroyPending());
    // The strips take the shared colour at Initialize. Changing it afterwards leaves the detached
    // red trail alone and reaches only the one initialised next.
    PaintTrail::SetColour(blue);
    auto* second = Take<PaintTrail>(pool);
    second->Initialize(carrier);
    EXPECT_EQ(first->Trail()->Strips()[0].Colour().GetColor(0.5f), red);
    EXPECT_EQ(second->Trail()->Strips()[0].Colour().GetColor(0.5f), blue);
    // Refreshed by the buff, the attached one takes a changed colour.
    PaintTrail::SetColour(red);
    second->OnBuffRefresh(nullptr, nullptr, nullptr);
    EXPECT_EQ(second->Trail()->Strips()[0].Colour().GetColor(0.5f), red);
    // 2.1 s is just past the ribbon's duration of 2, so the detached trail is back in the pool
    // while the attached one is untouched.
    Fly(2.1);
    EXPECT_EQ(first->State(), PaintTrailState::Unknown);
    EXPECT_TRUE(InPool(pool, first));
    EXPECT_EQ(second->State(), PaintTrailState::Attached);
}

TEST_F(RibbonTrailTest, PaintTrailReusedBeforeItsRemovalStaysAttached) {
    PelkUtils::GameObjectPool* pool = Pool<PaintTrail>(1);
    auto* trail = Take<PaintTrail>(pool);
    trail->Initialize(carrier);
    trail->Detach(detachParent);
    Fly(1);
    EXPECT_TRUE(trail->IsDestroyPending());
    ASSERT_EQ(Take<PaintTrail>(pool), trail);
    // Being spawned again does not cancel the removal; Initialize does. A trail taken but not
    // initialised would still be removed when its time came.
    EXPECT_TRUE(trail->IsDestroyPending());
    trail->Initialize(carrier);
    EXPECT_FALSE(trail->IsDestroyPending());
    // This makes 3 s since the detach, so the removal due after 2 s would have struck by now had
    // it not been cancelled.
    Fly(2);
    EXPECT_EQ(trail->State(), PaintTrailState::Attached);
    EXPECT_EQ(trail->Transform()->Parent(), carrier);
}

TEST_F(PlaneTrailTest, RibbonKindsWithoutARendererStillEnd) {
    Engine::GameObject* exhaustObject = Engine::GameObject::Create("Exhaust");
    auto* exhaust = exhaustObject->AddComponent<ExhaustTrail>();
    exhaust->Initialize(carrier);
    exhaust->Detach(detachParent);
    EXPECT_FLOAT_EQ(exhaust->DetachDuration(), 1.0f);
    // With no ribbon to hold the width, the setter has no effect and the getter answers 0.
    exhaust->SetTrailEndWidth(3);
    EXPECT_EQ(exhaust->TrailEndWidth(), 0.0f);
    Engine::GameObject* paintObject = Engine::GameObject::Create("Paint");
    auto* paint = paintObject->AddComponent<PaintTrail>();
    paint->Initialize(carrier);
    paint->Detach(detachParent);
    // Ends at once, in no state rather than detached.
    EXPECT_FALSE(paint->IsActive());
    // 12 frames of 0.1 s outlast the exhaust's 1 s fallback duration. Neither object came from a
    // pool, so ending means being destroyed.
    for (int i = 0; i < 12; ++i)
        StepWithDelta(0.1);
    EXPECT_EQ(Engine::GameObject::Find("Exhaust"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Paint"), nullptr);
}

} // namespace
