/*
 * Pins down how the buff controller applies, refreshes, sorts, updates and removes buffs, and how
 * it answers questions about speed, rotation, trails and ammunition. Tests build inactive-free
 * worlds of templates carrying probe effects, apply them to a target and read the hooks that ran
 * from a shared call trace. Taking the trace also empties it, so each expectation covers only the
 * calls since the last take or clear. Applying a template makes a copy under the target, and the
 * live effect must be fetched from that copy, not from the template. Tests that loop over cases
 * rebuild the world for each one.
 */
#include "BuffTest.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/buffs/BuffExtensions.h"

#include "engine/core/LogType.h"

#include <cmath>

namespace {

using namespace BuffTest;
using Buffs::BuffController;
using Buffs::BuffExtensions;
using Buffs::BuffLifeMode;
using Buffs::IBuff;
using Support::CallTrace;
using Strings = std::vector<std::string>;

// Adds nothing to the shared fixture; it gives the suite its name and serves as the base of the
// trail fixture below.
class BuffControllerTest : public BuffTest::BuffTest {};

// A flag of None has no bits to miss, so every value has it. Speed does not have Speed | Trail,
// because one shared bit is not enough.
TEST_F(BuffControllerTest, FlagTestNeedsEveryBitOfTheFlag) {
    struct Case {
        BuffEffect value, flag;
        bool has;
    };
    for (const Case& c :
         {Case{BuffEffect::Speed, BuffEffect::None, true}, Case{BuffEffect::All, BuffEffect::Weapon, true},
          Case{BuffEffect::Speed | BuffEffect::RotationOffset, BuffEffect::RotationOffset, true},
          Case{BuffEffect::Speed, BuffEffect::Speed | BuffEffect::Trail, false},
          Case{BuffEffect::None, BuffEffect::Custom, false}, Case{BuffEffect::Trail, BuffEffect::All, false}}) {
        EXPECT_EQ(BuffExtensions::HasFlag(c.value, c.flag), c.has)
            << static_cast<int>(c.value) << " has " << static_cast<int>(c.flag);
    }
}

TEST_F(BuffControllerTest, InstanceIsMadeOnceUnderTheFlyingSceneAndFoundAgain) {
    // The scene has to exist before the first Controller() call, since that call makes the
    // instance and picks its parent.
    auto* scene = Engine::GameObject::Create("Flying Scene")->AddComponent<FlyingSceneController>();
    BuffController* controller = Controller();
    EXPECT_EQ(controller->GetGameObject()->Name(), "Buff Controller");
    EXPECT_EQ(controller->GetTransform()->Parent(), scene->GetTransform());
    EXPECT_EQ(Controller(), controller);
    // Gone with the flying scene; the next one is made at the root, as there is no flying scene any more.
    Engine::Object::Destroy(scene->GetGameObject());
    Step();
    BuffController* next = Controller();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform()->Parent(), nullptr);

    // One already in the scene is taken rather than a new one made.
    TearDown();
    // Starting the world again leaves no earlier controller to be found. The extra TearDown and
    // SetUp stay paired, because the test framework runs one more TearDown at the end.
    SetUp();
    auto* placed = Engine::GameObject::Create("Placed")->AddComponent<BuffController>();
    EXPECT_EQ(Controller(), placed);
}

TEST_F(BuffControllerTest, TheSameTemplateTwiceRefreshesOneBuff) {
    Target* plane = MakeTarget();
    Engine::GameObject* speed = MakeTemplate("Speed");
    AddProbe(speed, "speed");
    Engine::Transform* first = Engine::GameObject::Create("First power-up")->GetTransform();
    Engine::Transform* second = Engine::GameObject::Create("Second power-up")->GetTransform();

    // The third argument is the group and the fourth the source. With no group, the template
    // itself decides which buffs count as the same.
    IBuff* buff = Apply(plane, speed, nullptr, first);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->Transform()->Parent(), plane->GetTransform());
    EXPECT_EQ(buff->Transform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(buff->BuffId(), speed->GetInstanceID()) << "the group key is the template's instance id";
    // The buff's effects start before the target hears of it; a refresh keeps the same order.
    EXPECT_EQ(CallTrace::Take(), (Strings{"speed.Start(plane)", "plane.OnBuffStart"}));
    // Lets time pass, so that the apply time checked below can only match if the refresh renewed
    // it. The frames also leave update calls in the trace, hence the clear.
    Step(30);
    CallTrace::Clear();

    EXPECT_EQ(Apply(plane, speed, nullptr, second), buff);
    EXPECT_EQ(CallTrace::Take(), (Strings{"speed.Refresh(plane)", "plane.OnBuffRefresh"}));
    EXPECT_EQ(buff->BuffSource(), second);
    EXPECT_FLOAT_EQ(buff->LastBuffApplyTime(), Engine::Time::Time());
    EXPECT_EQ(plane->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(Controller()->BuffsOf(plane).size(), 1u);
}

TEST_F(BuffControllerTest, ASecondTemplateOfTheGroupRefreshesTheFirstAndNeverRuns) {
    Target* plane = MakeTarget();
    Engine::GameObject* group = Engine::GameObject::Create("Paint group");
    Engine::GameObject* red = MakeTemplate("Red");
    AddProbe(red, "red");
    Engine::GameObject* blue = MakeTemplate("Blue");
    AddProbe(blue, "blue");

    IBuff* buff = Apply(plane, red, group);
    // With a group given, the key is the group's id, so red and blue share it although they are
    // different templates.
    EXPECT_EQ(buff->BuffId(), group->GetInstanceID());
    EXPECT_EQ(Apply(plane, blue, group), buff);
    auto* effect = buff->Transform()->GetGameObject()->GetComponent<ProbeEffect>();
    // The running effect learns which template refreshed it, even though that template's own
    // effects are never started.
    EXPECT_EQ(effect->lastRefreshingPrefab, blue);
    Step(2);
    // The trace still holds everything since the first application: start, refresh and two frames
    // of updates.
    for (const std::string& call : CallTrace::Take())
        EXPECT_EQ(call.find("blue"), std::string::npos) << call;
    EXPECT_EQ(plane->GetTransform()->ChildCount(), 1);
}

TEST_F(BuffControllerTest, EffectsAreGatheredInHierarchyOrderInactiveIncluded) {
    Target* plane = MakeTarget();
    Engine::GameObject* prefab = MakeTemplate("Combo");
    AddProbe(prefab, "root", BuffEffect::Speed);
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->GetTransform()->SetParent(prefab->GetTransform());
    AddProbe(child, "child", BuffEffect::Trail);
    Engine::GameObject* grandchild = Engine::GameObject::Create("Grandchild");
    grandchild->GetTransform()->SetParent(child->GetTransform());
    AddProbe(grandchild, "grandchild", BuffEffect::Weapon);
    Engine::GameObject* sleeping = Engine::GameObject::Create("Sleeping");
    sleeping->GetTransform()->SetParent(prefab->GetTransform());
    sleeping->SetActive(false);
    AddProbe(sleeping, "sleeping", BuffEffect::Custom);

    IBuff* buff = Apply(plane, prefab);
    // The walk is depth first: the grandchild comes before its parent's sibling. Going level by
    // level would put "sleeping" ahead of "grandchild".
    EXPECT_EQ(CallTrace::Take(), (Strings{"root.Start(plane)", "child.Start(plane)", "grandchild.Start(plane)",
                                          "sleeping.Start(plane)", "plane.OnBuffStart"}));
    // The buff's effect mask is the union over all its effects, the one on the inactive child
    // included.
    EXPECT_EQ(buff->Affects(), BuffEffect::Speed | BuffEffect::Trail | BuffEffect::Weapon | BuffEffect::Custom);
}

TEST_F(BuffControllerTest, NothingIsAppliedToATargetThatCannotBeBuffedOrFromATemplateWithoutBuff) {
    Target* plane = MakeTarget();
    plane->flying = false;
    Engine::GameObject* speed = MakeTemplate("Speed");
    AddProbe(speed, "speed");
    EXPECT_EQ(Apply(plane, speed), nullptr);
    // The refusal comes without leaving a copy behind under the target.
    EXPECT_EQ(plane->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(CallTrace::Take().empty());

    plane->flying = true;
    Engine::GameObject* plain = Engine::GameObject::Create("Not a buff");
    // An effect alone does not make a template: the object also needs the buff component that
    // MakeTemplate supplies.
    AddProbe(plain, "plain");
    EXPECT_EQ(Apply(plane, plain), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Not a buff(Clone)"), nullptr) << "the copy is destroyed";
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no buff"), 1u);
    EXPECT_EQ(Controller()->GetSpeedScale(plane), 1.0f);
}

TEST_F(BuffControllerTest, LivesEndByTimeAndByUses) {
    Target* plane = MakeTarget();
    Engine::GameObject* timed = MakeLifeTemplate("Timed", BuffLifeMode::Time, 10);
    StepTo(5);
    // Time moves in whole frames, so the real moment of application is read back instead of
    // assuming exactly 5; the same goes for the refresh near 12.
    const float start = Engine::Time::Time();
    IBuff* buff = Apply(plane, timed);
    auto* effect = buff->Transform()->GetGameObject()->GetComponent<ProbeEffect>();
    // The end is the apply time plus the life's value, here about 5 + 10 = 15.
    EXPECT_FLOAT_EQ(effect->EndTime(), start + 10);
    StepTo(12);
    const float refreshed = Engine::Time::Time();
    Apply(plane, timed);
    EXPECT_FLOAT_EQ(effect->EndTime(), refreshed + 10) << "ends at 22 instead of 15";
    // The checks stand 0.1 seconds on either side of the end, several frames away, so frame
    // rounding cannot tip them.
    StepTo(refreshed + 9.9f);
    EXPECT_TRUE(Alive(buff, plane));
    StepTo(refreshed + 10.1f);
    EXPECT_FALSE(Alive(buff, plane));

    // A refresh never shortens what is left: one after two seconds leaves the end where it was.
    Engine::GameObject* shortLife = MakeLifeTemplate("Short", BuffLifeMode::Time, 1);
    IBuff* quick = Apply(plane, shortLife);
    auto* quickEffect = quick->Transform()->GetGameObject()->GetComponent<ProbeEffect>();
    // Changes the live copy only. Counted from now with a value of 0, a refresh would end the buff
    // at once, which is earlier than the end already set, so that end must stay.
    quickEffect->Life().SetValue(0);
    const float end = quickEffect->EndTime();
    Apply(plane, shortLife);
    EXPECT_FLOAT_EQ(quickEffect->EndTime(), end);
}

TEST_F(BuffControllerTest, UsesAreCountedInWholeUsesAndToppedUpByARefresh) {
    struct Case {
        float value;
        int usesBeforeRefresh; // -1: no refresh
        int survivingUses;     // uses the buff takes before the one that ends it
    };
    // Traced: 3 allows two uses and ends on the third. 3 with one use spent and a refresh is back
    // at 3, so again two survive. 2.9 is cut to 2, so one survives. 1 ends on the first use.
    for (const Case& c : {Case{3, -1, 2}, Case{3, 1, 2}, Case{2.9f, -1, 1}, Case{1, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.value << " refreshed after " << c.usesBeforeRefresh);
        TearDown();
        SetUp();
        Target* plane = MakeTarget();
        Engine::GameObject* used = MakeLifeTemplate("Used", BuffLifeMode::Usage, c.value);
        IBuff* buff = Apply(plane, used);
        auto* effect = buff->Transform()->GetGameObject()->GetComponent<ProbeEffect>();
        if (c.usesBeforeRefresh >= 0) {
            // None as the filter matches every effect, so each call costs the probe one use.
            for (int i = 0; i < c.usesBeforeRefresh; ++i)
                buff->UseBuff(plane, BuffEffect::None);
            Apply(plane, used);
            EXPECT_EQ(effect->UsesRemaining(), static_cast<int>(c.value)) << "topped up, not added";
        }
        for (int i = 0; i < c.survivingUses; ++i)
            buff->UseBuff(plane, BuffEffect::None);
        EXPECT_TRUE(Alive(buff, plane));
        // The last use ends the buff within the call; no frame has to pass.
        buff->UseBuff(plane, BuffEffect::None);
        EXPECT_FALSE(Alive(buff, plane));
    }
}

// One effect running out ends the whole buff, even though the permanent effect beside it would
// never end by itself.
TEST_F(BuffControllerTest, APermanentAndATimedEffectEndByTime) {
    Target* plane = MakeTarget();
    Engine::GameObject* prefab = MakeTemplate("Mixed");
    AddProbe(prefab, "forever");
    ProbeEffect* timed = AddProbe(prefab, "timed");
    timed->Life().SetMode(BuffLifeMode::Time);
    timed->Life().SetValue(1);
    IBuff* buff = Apply(plane, prefab);
    // 50 frames are about 0.83 seconds, short of the one-second life; the 20 frames below bring it
    // to about 1.17.
    Step(50);
    EXPECT_TRUE(Alive(buff, plane));
    Step(20);
    EXPECT_FALSE(Alive(buff, plane));
    // The buff leaves the list first; its object is gone only after a further frame.
    Step();
    EXPECT_EQ(plane->GetTransform()->ChildCount(), 0) << "its object is destroyed";
}

TEST_F(BuffControllerTest, UsesChargeOnlyTheEffectsThatMatchTheFilter) {
    Target* plane = MakeTarget();
    Engine::GameObject* prefab = MakeTemplate("Weapon and trail");
    AddProbe(prefab, "gun", BuffEffect::Weapon);
    AddProbe(prefab, "smoke", BuffEffect::Trail);
    IBuff* buff = Apply(plane, prefab);
    CallTrace::Clear();
    buff->UseBuff(plane, BuffEffect::Weapon);
    EXPECT_EQ(CallTrace::Take(), (Strings{"gun.Use"}));
    // With None as the filter, both effects are charged, in the order they sit on the object.
    buff->UseBuff(plane, BuffEffect::None);
    EXPECT_EQ(CallTrace::Take(), (Strings{"gun.Use", "smoke.Use"}));
}

TEST_F(BuffControllerTest, SpeedScaleAndRotationOffsetSumTheBuffs) {
    struct Case {
        std::vector<float> boosts;
        float scale;
    };
    // The boosts are summed first. A sum s of zero or more gives 1 + s, so 0.25 + 0.25 gives 1.5.
    // A negative sum gives 1 / (1 - s), so -0.5 gives 1 / 1.5 and -1 gives 0.5; the scale
    // therefore never reaches zero this way.
    for (const Case& c : {Case{{0.25f, 0.25f}, 1.5f}, Case{{-0.5f}, 1.0f / 1.5f}, Case{{0.5f, -0.5f}, 1.0f},
                          Case{{-1.0f}, 0.5f}, Case{{}, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.boosts.size() << " boosts, scale " << c.scale);
        TearDown();
        SetUp();
        Target* plane = MakeTarget();
        for (size_t i = 0; i < c.boosts.size(); ++i) {
            // Each boost needs a template of its own: applying one template twice would refresh a
            // single buff and count its boost once.
            Engine::GameObject* prefab = MakeTemplate("Speed " + std::to_string(i));
            AddProbe(prefab, "speed", BuffEffect::Speed)->speed = c.boosts[i];
            // A value without its flag is not counted.
            AddProbe(prefab, "stray", BuffEffect::Custom)->speed = 5;
            Apply(plane, prefab);
        }
        EXPECT_NEAR(Controller()->GetSpeedScale(plane), c.scale, 1e-5f);
    }

    Target* plane = MakeTarget("other");
    Engine::GameObject* left = MakeTemplate("Left");
    AddProbe(left, "left", BuffEffect::RotationOffset)->rotation = -10;
    // An effect with several flags still counts for rotation, so the sum is -10 + -5 = -15; the 90
    // below lacks the flag and is left out.
    AddProbe(left, "more", BuffEffect::RotationOffset | BuffEffect::Speed)->rotation = -5;
    Engine::GameObject* unflagged = MakeTemplate("Unflagged");
    AddProbe(unflagged, "unflagged", BuffEffect::Custom)->rotation = 90;
    Apply(plane, left);
    Apply(plane, unflagged);
    EXPECT_FLOAT_EQ(Controller()->GetRotationOffset(plane), -15);
    EXPECT_FLOAT_EQ(Controller()->GetRotationOffset(MakeTarget("bare")), 0);
}

// Adds a trail object that all trail buffs share, so the trails they hand out can be told apart
// only by the source buff recorded on the copy.
class TrailChoiceTest : public BuffControllerTest {
public:
    Engine::GameObject* trailObject = nullptr;

    void SetUp() override {
        BuffControllerTest::SetUp();
        trailObject = Engine::GameObject::Create("Trail");
        trailObject->AddComponent<ProbeTrail>();
    }
    // The buff priority orders the buffs in the list, while the trail priority is only compared
    // with the minimum passed to GetTrail. Five uses are more than a test here spends on one buff,
    // so none runs out midway.
    Engine::GameObject* MakeTrailBuff(const std::string& name, int buffPriority, int trailPriority, bool on = true,
                                      bool off = false, float uses = 5) {
        Engine::GameObject* prefab = MakeTemplate(name, buffPriority);
        ProbeEffect* effect = AddProbe(prefab, name, BuffEffect::Trail);
        effect->hasTrail = true;
        effect->trail.Prefab = Shared(trailObject);
        effect->trail.SetPriorty(trailPriority);
        effect->trail.IsActiveWhenThrottleOn = on;
        effect->trail.IsActiveWhenThrottleOff = off;
        effect->Life().SetMode(BuffLifeMode::Usage);
        effect->Life().SetValue(uses);
        return prefab;
    }
    // Accepts null, so that a request that gave no trail can be compared like any other.
    static IBuff* SourceOf(Engine::GameObject* trail) {
        return trail ? trail->GetComponent<ProbeTrail>()->TrailSourceBuff() : nullptr;
    }
};

// The minimum of -9999 lets every trail through. The last request passes 1, equal to the trails'
// own priority, and gets nothing, so a trail must lie strictly above the minimum.
TEST_F(TrailChoiceTest, TheLeadingBuffGivesANewTrailAndPaysWithTheThrottleOn) {
    Target* plane = MakeTarget();
    IBuff* low = Apply(plane, MakeTrailBuff("low", 0, 1));
    Step();
    IBuff* high = Apply(plane, MakeTrailBuff("high", 5, 1));
    Engine::GameObject* first = Controller()->GetTrail(plane, true, -9999);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, trailObject) << "a new copy";
    EXPECT_EQ(SourceOf(first), high) << "the higher buff priority wins over the later application";
    CallTrace::Clear();

    // Throttle off: only the buffs that show without throttle, and no use is spent.
    EXPECT_EQ(Controller()->GetTrail(plane, false, -9999), nullptr);
    // Shows with the throttle off only, so it answers the throttle-off request and stays out of
    // the way of "high" when the throttle is on.
    IBuff* glide = Apply(plane, MakeTrailBuff("glide", 0, 1, false, true));
    CallTrace::Clear();
    EXPECT_EQ(SourceOf(Controller()->GetTrail(plane, false, -9999)), glide);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(SourceOf(Controller()->GetTrail(plane, true, -9999)), high);
    EXPECT_EQ(CallTrace::Take(), (Strings{"high.Use"}));

    // The trail configuration's priority only filters.
    EXPECT_EQ(Controller()->GetTrail(plane, true, 1), nullptr);
    (void)low;
}

TEST_F(TrailChoiceTest, AmongEqualPrioritiesTheLatestAppliedOrRefreshedGivesTheTrail) {
    Target* plane = MakeTarget();
    Engine::GameObject* redPrefab = MakeTrailBuff("red", 0, 1);
    IBuff* red = Apply(plane, redPrefab);
    // The frame between the applications gives them different apply times, which is what decides
    // between equal priorities.
    Step();
    IBuff* blue = Apply(plane, MakeTrailBuff("blue", 0, 1));
    EXPECT_EQ(SourceOf(Controller()->GetTrail(plane, false, -9999)), nullptr);
    EXPECT_EQ(SourceOf(Controller()->GetTrail(plane, true, -9999)), blue);
    Step();
    // Refreshing red renews its apply time, so it overtakes blue without becoming a new buff.
    Apply(plane, redPrefab);
    EXPECT_EQ(SourceOf(Controller()->GetTrail(plane, true, -9999)), red);
}

TEST_F(TrailChoiceTest, UseTrailAndAmmunitionChargeTheFirstBuffInListOrder) {
    Target* plane = MakeTarget();
    Apply(plane, MakeTrailBuff("second", 1, 1));
    Apply(plane, MakeTrailBuff("first", 2, 1));
    CallTrace::Clear();
    // Only one buff pays, the one with the higher priority, although it was applied second.
    Controller()->UseTrail(plane);
    EXPECT_EQ(CallTrace::Take(), (Strings{"first.Use"}));

    EXPECT_EQ(Controller()->GetAmmo(plane, {1, 2, 3}), nullptr) << "no weapon buff: the caller fires its own";
    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    Engine::GameObject* weak = MakeTemplate("Weak gun", 1);
    AddProbe(weak, "weak", BuffEffect::Weapon)->ammo = Shared(bullet);
    Engine::GameObject* strong = MakeTemplate("Strong gun", 3);
    // A weapon effect without ammunition. It is still charged when the strong gun is asked, and
    // the search goes on to the next effect; the weaker buff is not touched because a bullet was
    // found before it.
    AddProbe(strong, "empty", BuffEffect::Weapon);
    AddProbe(strong, "strong", BuffEffect::Weapon)->ammo = Shared(bullet);
    Apply(plane, weak);
    Apply(plane, strong);
    CallTrace::Clear();
    Engine::GameObject* shot = Controller()->GetAmmo(plane, {1, 2, 3});
    ASSERT_NE(shot, nullptr);
    // The shot is a copy placed at the requested position; the bullet template itself stays where
    // it is.
    EXPECT_NE(shot, bullet);
    EXPECT_EQ(shot->GetTransform()->Position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(CallTrace::Take(), (Strings{"empty.Use", "strong.Use"}));
}

TEST_F(BuffControllerTest, EqualPrioritiesKeepTheOrderOfApplication) {
    Target* plane = MakeTarget();
    IBuff* a = Apply(plane, MakeTemplate("A", 1));
    IBuff* b = Apply(plane, MakeTemplate("B", 3));
    IBuff* c = Apply(plane, MakeTemplate("C", 1));
    IBuff* d = Apply(plane, MakeTemplate("D", 1));
    // B leads through its priority of 3; A, C and D are equal and keep the order in which they
    // were applied.
    EXPECT_EQ(Controller()->BuffsOf(plane), (std::vector<IBuff*>{b, a, c, d}));
}

TEST_F(BuffControllerTest, RemovalEndsTheBuffOnItsHoldersAndDestroysItsObject) {
    Target* plane = MakeTarget();
    Target* other = MakeTarget("other");
    Engine::GameObject* prefab = MakeTemplate("Speed");
    AddProbe(prefab, "speed");
    IBuff* buff = Apply(plane, prefab);
    Apply(other, prefab);
    CallTrace::Clear();
    // A null target means the buff is ended on whichever target holds it.
    Controller()->RemoveBuff(buff, nullptr);
    EXPECT_EQ(CallTrace::Take(), (Strings{"speed.End(plane)", "plane.OnBuffEnd"}));
    Step();
    EXPECT_EQ(plane->GetTransform()->ChildCount(), 0);
    // The same template on two targets makes two buffs, so ending one leaves the other alone.
    EXPECT_EQ(other->GetTransform()->ChildCount(), 1) << "the other target's own buff stays";

    // A buff that no list holds any more only loses its object.
    IBuff* again = Apply(plane, prefab);
    Controller()->RemoveBuff(again, plane);
    CallTrace::Clear();
    // The pointer is still usable because no frame has passed since the first removal. No list
    // holds the buff, so no end hook runs a second time.
    Controller()->RemoveBuff(again, other);
    EXPECT_TRUE(CallTrace::Take().empty());

    // All of a target's buffs, from the last in the list to the first.
    Apply(plane, MakeTemplate("Low", 0));
    Engine::GameObject* high = MakeTemplate("High", 9);
    AddProbe(high, "high");
    Apply(plane, high);
    // Extends the template itself, so the next copy carries both "speed" and "late".
    AddProbe(prefab, "late");
    Apply(plane, prefab);
    CallTrace::Clear();
    Controller()->RemoveAllBuffs(plane);
    // The list is High, Low, Speed. Walking it backwards ends Speed first; within a buff the
    // effects end in forward order. Low has no effects, so it shows up only as a lone target hook.
    EXPECT_EQ(CallTrace::Take(), (Strings{"speed.End(plane)", "late.End(plane)", "plane.OnBuffEnd", "plane.OnBuffEnd",
                                          "high.End(plane)", "plane.OnBuffEnd"}));
    EXPECT_TRUE(Controller()->BuffsOf(plane).empty());
}

// Updates run from the end of the list to its start, so removing the current buff or one further
// back shifts only entries already visited, and no buff is skipped or updated twice.
TEST_F(BuffControllerTest, TheBackwardWalkLetsABuffRemoveItselfOrALaterBuff) {
    Target* plane = MakeTarget();
    Engine::GameObject* first = MakeTemplate("First", 3);
    ProbeEffect* remover = AddProbe(first, "first");
    Engine::GameObject* second = MakeTemplate("Second", 2);
    AddProbe(second, "second");
    Engine::GameObject* third = MakeTemplate("Third", 1);
    ProbeEffect* quitter = AddProbe(third, "third");
    quitter->onUpdate = [](IBuff* buff, Buffs::IBuffable* target) { buff->RemoveBuff(target); };
    Apply(plane, first);
    IBuff* middle = Apply(plane, second);
    Apply(plane, third);
    // The applied copy of the first template removes the second buff, later in the walk's order.
    auto* live = Controller()->BuffsOf(plane)[0]->Transform()->GetGameObject()->GetComponent<ProbeEffect>();
    // Set on the live copy after all three are applied, as the pointer to the second buff does not
    // exist before that.
    live->onUpdate = [middle](IBuff*, Buffs::IBuffable* target) {
        BuffController::Instance()->RemoveBuff(middle, target);
    };
    (void)remover;
    CallTrace::Clear();
    Step();
    // Third updates and removes itself, second updates, then first updates and removes second,
    // leaving only first in the list.
    EXPECT_EQ(CallTrace::Take(), (Strings{"third.Update", "third.End(plane)", "plane.OnBuffEnd", "second.Update",
                                          "first.Update", "second.End(plane)", "plane.OnBuffEnd"}));
    EXPECT_EQ(Controller()->BuffsOf(plane).size(), 1u);
}

TEST_F(BuffControllerTest, ADestroyedTargetReadsAsNoneAndANewOneInheritsNothing) {
    Target* plane = MakeTarget();
    Engine::GameObject* prefab = MakeTemplate("Speed");
    AddProbe(prefab, "speed", BuffEffect::Speed)->speed = 0.5f;
    Apply(plane, prefab);
    Engine::Object::Destroy(plane->GetGameObject());
    Step();
    CallTrace::Clear();
    Step(3);
    EXPECT_TRUE(CallTrace::Take().empty()) << "the dead target is skipped, without end hooks";
    // Made with the same default name as the dead target, yet it must start without buffs.
    Target* next = MakeTarget();
    EXPECT_TRUE(Controller()->BuffsOf(next).empty());
    EXPECT_EQ(Controller()->GetSpeedScale(next), 1.0f);
    // Asking about the new target's buffs and speed has not added an entry for it; only applying a
    // buff does, which brings the count to 2.
    EXPECT_EQ(Controller()->ActiveBuffs().size(), 1u) << "the dead target stays in the map";
    EXPECT_NE(Apply(next, prefab), nullptr) << "a fresh buff, not a refresh";
    EXPECT_EQ(Controller()->ActiveBuffs().size(), 2u);
}

} // namespace
