/*
 * Checks the portal pair from both sides: what a Teleporter does to an object, and which calls
 * that object receives. Traveller records the calls with their times, and the fixture joins two
 * portals 40 units apart so that a contact or a direct Teleport call starts the sequence of
 * shrinking, moving and growing. Ignore entries with an expiry time keep an object that has just
 * arrived from being sent straight back. Later tests cover portals that vanish mid-way, distance
 * culling, the creation of a twin and the idle motion. Loops over cases call TearDown and SetUp by
 * hand, so the pointers held by the fixture change with each pass.
 */
#include "EngineTest.h"
#include "InteractiveTest.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/Teleporter.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Aerivo::Interactive::ITeleportable;
using Aerivo::Interactive::Teleporter;
using Engine::GameObject;
using Engine::Vector3;

// Notes every teleport call with the time and the portal it was given; refuses when told to.
class Traveller : public Engine::Behaviour, public ITeleportable {
public:
    struct Call {
        std::string name;
        float time;
        Teleporter* teleporter;
    };
    std::vector<Call> calls;
    // Makes OnTeleportBegin return false. The call is still recorded, so a refusal shows up as one
    // Begin with nothing after it.
    bool refuses = false;

    Engine::Transform* Transform() override { return GetTransform(); }
    bool OnTeleportBegin(Teleporter* teleporter) override {
        Note("Begin", teleporter);
        return !refuses;
    }
    void OnWillTeleport(Teleporter* teleporter) override { Note("Will", teleporter); }
    void OnDidTeleport(Teleporter* teleporter) override { Note("Did", teleporter); }
    void OnTeleportEnd(Teleporter* teleporter) override { Note("End", teleporter); }

private:
    // Stores the engine's clock at the moment of the call. Tests compare differences between these
    // times, since the clock is already running when a test begins.
    void Note(std::string name, Teleporter* teleporter) {
        calls.push_back({std::move(name), Engine::Time::Time(), teleporter});
    }
};

// Two portals with 2 x 2 triggers, the entry at the origin and its twin at (0, 40); a traveller with a kinematic
// 1 x 1 body far away.
class TeleporterTest : public Support::EngineTest {
public:
    Teleporter* entry = nullptr;
    Teleporter* twin = nullptr;
    Traveller* traveller = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        entry = MakePortal("Entry", {0, 0, 0});
        twin = MakePortal("Twin", {0, 40, 0});
        // Each portal targets the other, so a traveller arriving in the twin stands in a portal
        // that could send it back. The ignore entries are what prevents that.
        entry->SetTarget(twin->GetTransform());
        twin->SetTarget(entry->GetTransform());
        GameObject* object = GameObject::Create("Traveller");
        // Twenty units to the side keeps the body outside both triggers during the first step. The
        // depth of 3 differs from the portals' 0, so a pull in depth can be seen.
        object->GetTransform()->SetPosition({-20, 0, 3});
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        object->AddComponent<Engine::BoxCollider2D>();
        traveller = object->AddComponent<Traveller>();
        Step();
    }

    // The returned portal has no target yet. A test that needs a pair has to link it itself or let
    // OnTravelSpawned do so.
    static Teleporter* MakePortal(const std::string& name, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({2, 2});
        box->SetIsTrigger(true);
        return object->AddComponent<Teleporter>();
    }
    // Moves the traveller without changing its depth, then steps two frames so that the physics
    // can report the contact. Tests that measure time have to count these two frames.
    void Put(float x, float y) {
        traveller->GetTransform()->SetPosition({x, y, traveller->GetTransform()->Position().z});
        Step(2);
    }
    // Adding a half before the cast rounds to the nearest frame: 1.2 s gives 72 frames even if the
    // float product lands slightly below 72.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Returns -1 when the portal holds no entry for the traveller, a value that cannot be mistaken
    // for an expiry on the running clock.
    float ExpiryOf(Teleporter* portal) const {
        for (const Teleporter::TeleportedItemData& item : portal->IgnoredItems())
            if (item.TeleportedItem == traveller) return item.ExpireTime;
        return -1.0f;
    }
};

TEST_F(TeleporterTest, FlyingIntoAPortalRunsTheTimedSequenceAndLandsInTheTwin) {
    Put(0, 0);
    ASSERT_EQ(traveller->calls.size(), 1u);
    // Time is measured from Begin and not from Put, because the contact is reported somewhere
    // within Put's two frames.
    const float start = traveller->calls[0].time;
    StepSeconds(3.0f);

    // Seconds after Begin. Will and Did share 0.86 because the move happens between them in the
    // same frame, and End follows 1.83 s later when the object has grown back.
    const std::vector<std::pair<std::string, float>> expected = {
        {"Begin", 0.0f}, {"Will", 0.86f}, {"Did", 0.86f}, {"End", 2.69f}};
    ASSERT_EQ(traveller->calls.size(), expected.size()) << "arriving inside the twin starts no second teleport";
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(traveller->calls[i].name, expected[i].first);
        // The tolerance is one and a half frames, 0.025 s, because calls can fall on whole frames
        // only.
        EXPECT_NEAR(traveller->calls[i].time - start, expected[i].second, 1.5f / 60.0f) << expected[i].first;
        EXPECT_EQ(traveller->calls[i].teleporter, entry) << "always the entry portal";
    }
    const Vector3 at = traveller->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 40.0f, 1e-4f);
    EXPECT_EQ(traveller->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(ExpiryOf(entry), -1.0f) << "the entry forgets it";
    // End comes at about 2.69 s, so the twin's entry runs out about 5.69 s after Begin. It is
    // counted from the end of the teleport and not from the arrival.
    EXPECT_NEAR(ExpiryOf(twin), traveller->calls[3].time + 3.0f, 1e-4f) << "the twin leaves it alone 3 s more";
}

TEST_F(TeleporterTest, ALongFrameDrawsTheObjectOntoThePortalsCentreAndNoFurther) {
    Put(0.5f, 0.5f);
    ASSERT_EQ(traveller->calls.size(), 1u);
    const Vector3 before = traveller->GetTransform()->Position();
    // Two frames of pull must not have reached the centre yet, or the long frame below would have
    // nothing left to show.
    ASSERT_GT(before.x, 0.0f);
    // A rate of 5 over 0.3 s gives a share of 1.5. Without a limit of 1 the remaining offset would
    // be multiplied by 1 - 1.5 = -0.5 and the object would land on the far side of the centre.
    StepWithDelta(0.3); // five times the frame is more than the whole way
    const Vector3 at = traveller->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f) << "in depth as well";
}

TEST_F(TeleporterTest, TheObjectVanishesBetweenShrinkAndGrowth) {
    Put(0, 0);
    // The move at 0.86 s falls between the two hidden samples, so the object is not seen jumping
    // from one portal to the other.
    const std::vector<std::pair<float, bool>> visibleAt = {{0.2f, true}, {0.5f, false}, {2.2f, false}, {2.5f, true}};
    // Put has already used two frames, so the first wait is 0.2 - 0.033 s, or 10 frames.
    float elapsed = 2.0f / 60.0f;
    for (const auto& [time, visible] : visibleAt) {
        StepSeconds(time - elapsed);
        elapsed = time;
        EXPECT_EQ(traveller->GetTransform()->LocalScale().x > 0.0f, visible) << "at " << time << " s";
    }
}

TEST_F(TeleporterTest, NothingHappensWithoutATwinForAnIgnoredObjectOrWhenTheObjectRefuses) {
    // The field asked is the number of calls the traveller should receive. A missing target or an
    // ignore stops the teleport before the object is asked, while a refusal needs the one Begin
    // call.
    struct Case {
        const char* name;
        bool noTarget;
        bool ignored;
        bool refuses;
        size_t asked;
    };
    for (const Case& c : std::vector<Case>{{"no twin", true, false, false, 0},
                                           {"ignored", false, true, false, 0},
                                           {"refuses", false, false, true, 1}}) {
        TearDown();
        SetUp();
        if (c.noTarget) entry->SetTarget(nullptr);
        if (c.ignored) entry->Ignore(traveller, 5.0f);
        traveller->refuses = c.refuses;
        entry->Teleport(traveller);
        // One second is longer than the 0.86 s before the move, so a teleport wrongly started
        // would show as a height of 40.
        StepSeconds(1.0f);
        EXPECT_EQ(traveller->calls.size(), c.asked) << c.name;
        EXPECT_EQ(traveller->GetTransform()->Position().y, 0.0f) << c.name;
        if (c.refuses) {
            EXPECT_TRUE(entry->IgnoredItems().empty()) << "a refusal records no ignore";
        }
    }
}

TEST_F(TeleporterTest, AnIgnoreIsNeverShortenedAndLeavingAPortalIgnoresForOneSecond) {
    const float now = Engine::Time::Time();
    entry->Ignore(traveller, 20.0f);
    // This would expire at now + 3, earlier than the entry already held, so the entry keeps now +
    // 20. After UnIgnore the same call does set now + 3.
    entry->Ignore(traveller, 3.0f);
    EXPECT_FLOAT_EQ(ExpiryOf(entry), now + 20.0f);
    entry->UnIgnore(traveller);
    entry->Ignore(traveller, 3.0f);
    EXPECT_FLOAT_EQ(ExpiryOf(entry), now + 3.0f);
    // Repeated calls update the one entry of an object and do not add another.
    EXPECT_EQ(entry->IgnoredItems().size(), 1u);

    entry->UnIgnore(traveller);
    twin->Ignore(traveller, 20.0f);
    Put(0, 40);
    EXPECT_EQ(traveller->calls.size(), 0u) << "ignored by the twin";
    // Leaving the trigger sets the expiry to one second from now even though 20 s were asked for
    // above. This is the case where an ignore does get shorter, unlike a second call to Ignore.
    Put(-20, 40);
    EXPECT_NEAR(ExpiryOf(twin), Engine::Time::Time() + 1.0f, 2.0f / 60.0f) << "one second from leaving";
    StepSeconds(1.2f);
    // The order of these two checks matters: IsIgnored is the test that drops expired entries, and
    // the list is looked at after it.
    EXPECT_FALSE(twin->IsIgnored(traveller));
    EXPECT_TRUE(twin->IgnoredItems().empty()) << "stale entries go at the next test";
}

TEST_F(TeleporterTest, AnEntryOfADestroyedObjectIsStale) {
    // Twenty seconds is far longer than the test runs, so the entry can go only because its object
    // is gone, not because it expired.
    entry->Ignore(traveller, 20.0f);
    GameObject::Destroy(traveller->GetGameObject());
    Step();
    // The entry of a destroyed object must not match a null argument, although both count as no
    // object. The same call also clears the entry out.
    EXPECT_FALSE(entry->IsIgnored(nullptr));
    EXPECT_TRUE(entry->IgnoredItems().empty());
}

TEST_F(TeleporterTest, DestroyingEitherPortalRemovesThePair) {
    for (bool destroyEntry : {true, false}) {
        TearDown();
        SetUp();
        // A Ref turns false once its object is destroyed, so both portals can still be asked about
        // after they are gone.
        Engine::Ref<Teleporter> first = destroyEntry ? entry : twin;
        Engine::Ref<Teleporter> second = destroyEntry ? twin : entry;
        GameObject::DestroyImmediate(first->GetGameObject());
        // Right after the immediate destruction the second portal is still there, already without
        // a target. It goes during the following step, so these checks have to come before it.
        ASSERT_TRUE(second);
        EXPECT_EQ(second->Target(), nullptr) << "no dangling target";
        Step();
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
    }
}

TEST_F(TeleporterTest, AnEntryPortalThatGoesDuringATeleportHandsTheObjectBack) {
    enum class Gone { Destroyed, Deactivated, Disabled };
    struct Case {
        const char* name;
        Gone how;
        float at;
        float y;
    };
    // The times fall on either side of the move at 0.86 s: at 0.3 s the object is still at height
    // 0, at 1.5 s it is already at 40. It must be handed back where it is, not returned to the
    // entry.
    for (const Case& c : std::vector<Case>{{"destroyed while shrinking", Gone::Destroyed, 0.3f, 0.0f},
                                           {"destroyed while growing", Gone::Destroyed, 1.5f, 40.0f},
                                           {"deactivated while growing", Gone::Deactivated, 1.5f, 40.0f},
                                           {"disabled while shrinking", Gone::Disabled, 0.3f, 0.0f},
                                           {"disabled while growing", Gone::Disabled, 1.5f, 40.0f}}) {
        TearDown();
        SetUp();
        Put(0, 0);
        ASSERT_EQ(traveller->calls.size(), 1u) << c.name;
        StepSeconds(c.at);
        // Confirms that the chosen moment really lies inside the teleport. At full size the checks
        // below would pass without any handing back.
        ASSERT_LT(traveller->GetTransform()->LocalScale().x, 1.0f) << c.name << ": still in the teleport";
        if (c.how == Gone::Destroyed) GameObject::Destroy(entry->GetGameObject());
        if (c.how == Gone::Deactivated) entry->GetGameObject()->SetActive(false);
        if (c.how == Gone::Disabled) entry->SetEnabled(false);
        Step();
        ASSERT_FALSE(traveller->calls.empty());
        EXPECT_EQ(traveller->calls.back().name, "End") << c.name;
        EXPECT_EQ(traveller->calls.back().teleporter, entry) << c.name;
        EXPECT_EQ(traveller->GetTransform()->LocalScale(), Vector3::One()) << c.name;
        const size_t calls = traveller->calls.size();
        // Three seconds reach past the normal end at 2.69 s, so a routine still running would add
        // a second End or change the scale by then.
        StepSeconds(3.0f);
        EXPECT_EQ(traveller->calls.size(), calls) << c.name << ": ended once, nothing after";
        EXPECT_EQ(traveller->GetTransform()->LocalScale(), Vector3::One()) << c.name << ": the twin grows it no more";
        EXPECT_NEAR(traveller->GetTransform()->Position().y, c.y, 0.5f) << c.name;
    }
}

// The plane itself: flight disabled by the teleport, enabled again when the entry portal goes mid-way.
TEST_F(TeleporterTest, ThePlaneFliesAgainWhenTheEntryPortalIsDestroyedMidWay) {
    using Aerivo::Flying::PlaneControllerState;
    auto* plane = GameObject::Create("Plane")->AddComponent<InteractiveTest::ReactingPlane>();
    plane->SetIsFlying(true);
    Step();
    entry->Teleport(plane);
    ASSERT_EQ(plane->State(), PlaneControllerState::FlightDisabled);
    // Past the move at 0.86 s and before the end at 2.69 s, so the teleport still holds the plane
    // when the entry is destroyed.
    StepSeconds(1.5f);
    GameObject::Destroy(entry->GetGameObject());
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_EQ(plane->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(TeleporterTest, ThePairStaysWhileThePlaneIsNearEitherPortal) {
    auto* plane = GameObject::Create("Plane")->AddComponent<Aerivo::Flying::PlaneController>();
    Aerivo::Flying::PlaneController::MakeCurrent(plane);
    struct Case {
        Vector3 at;
        bool culled;
    };
    // With a radius of 15 the plane at (0, 55) is exactly 15 from the twin and keeps both portals,
    // while at (0, 56) it is 16 away and they may go. At (25, 20) it is about 32 from either one.
    // Both portals must give the same answer, or half a pair could be removed.
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, false}, {{0, 40, 0}, false}, {{25, 20, 0}, true}, {{0, 55, 0}, false}, {{0, 56, 0}, true}}) {
        plane->GetTransform()->SetPosition(c.at);
        for (Teleporter* portal : {entry, twin})
            EXPECT_EQ(portal->CanBeDistanceCulled()(15.0f), c.culled) << c.at.x << ", " << c.at.y;
    }
    twin->SetTarget(nullptr);
    // Here the plane is 40 from the twin and at the entry itself. The linked twin stayed for this
    // position in the first case above; alone it may be culled.
    plane->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(twin->CanBeDistanceCulledCallback(15.0f)) << "without its twin a portal answers for itself";
    Aerivo::Flying::PlaneController::ResignCurrent(plane);
}

TEST_F(TeleporterTest, TheTwinLeadsToTheOtherEndOfTheSky) {
    struct Case {
        bool world;
        float height;
        float twinHeight;
    };
    // Heights are counted from the ground. Up to and including the middle at 50 the twin is placed
    // at 90, above it at 10. With the ground at -7 a height of 51 is y = 44, which still counts as
    // the upper half because the ground level is subtracted first. Without a world the same
    // numbers hold from a ground of 0.
    for (const Case& c :
         std::vector<Case>{{true, 60, 10}, {true, 50, 90}, {true, 51, 10}, {false, 60, 10}, {false, 50, 90}}) {
        TearDown();
        SetUp();
        float ground = 0;
        if (c.world) {
            auto* world = GameObject::Create("World")->AddComponent<Aerivo::Terrain::WorldController>();
            world->SetGroundLevel(-7);
            world->SetMaxAltitude(100);
            ground = -7;
        }
        Teleporter* portal = MakePortal("Lone", {5, ground + c.height, 2});
        portal->OnTravelSpawned(nullptr, nullptr);
        Engine::Transform* target = portal->Target();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Position(), Vector3(5, ground + c.twinHeight, 2)) << c.world << " " << c.height;
        auto* copy = target->GetComponent<Teleporter>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Target(), portal->GetTransform());
        // The copy already has a target, so running its own spawn step must leave that link alone.
        // Otherwise each new twin would create another.
        copy->OnTravelSpawned(nullptr, nullptr);
        EXPECT_EQ(copy->Target(), portal->GetTransform()) << "the twin makes no twin of its own";
    }
}

TEST_F(TeleporterTest, IdleMotionSpinsAndWobbles) {
    GameObject* spin = GameObject::Create("Spin");
    GameObject* wobble = GameObject::Create("Wobble");
    // A starting scale other than 1 shows that the wobble multiplies the object's own scale and
    // does not replace it.
    wobble->GetTransform()->SetLocalScale({2, 2, 2});
    Teleporter* portal = MakePortal("Idle", {});
    portal->SetRotationTransform(spin->GetTransform());
    portal->SetWobbleTransform(wobble->GetTransform());
    Step(30);
    // At 210 degrees a second, 30 frames turn it by 105 degrees clockwise, which reads as 255.
    EXPECT_NEAR(spin->GetTransform()->EulerAngles().z, 360.0f - 210.0f * 30.0f / 60.0f, 0.5f);
    // The phase comes from the engine's clock and not from the age of the portal, at 1.2 cycles a
    // second.
    const float phase = 2.0f * 3.14159265f * 1.2f * Engine::Time::Time();
    const Vector3 scale = wobble->GetTransform()->LocalScale();
    // The factor swings between 1.0625 and 1.1875, so a scale of 2 stays within 2.125 and 2.375.
    // Sine on x and cosine on y put the two axes a quarter cycle apart, and depth is left alone.
    EXPECT_NEAR(scale.x, 2.0f * (1.0f + 0.125f * (1.0f + 0.5f * std::sin(phase))), 1e-3f);
    EXPECT_NEAR(scale.y, 2.0f * (1.0f + 0.125f * (1.0f + 0.5f * std::cos(phase))), 1e-3f);
    EXPECT_FLOAT_EQ(scale.z, 2.0f);
}

} // namespace
