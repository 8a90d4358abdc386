/*
 * Checks that physics settings are stored, corrected and applied through static Physics2D calls,
 * and that the layer collision matrix and the layer names answer consistently. The state belongs
 * to the running engine and not to a test object, so each test reads back what it has just set,
 * and the fixture's zero gravity is the starting point. Effects on bodies show only after Steps
 * has run the simulation. Refused input is recognised by the value left behind together with the
 * number of errors logged.
 */
#include "PhysicsTest.h"

#include "engine/core/Log.h"
#include "engine/physics2d/LayerMask.h"

using Engine::GameObject;
using Engine::LayerMask;
using Engine::Physics2D;
using Engine::Physics2DSettings;
using Engine::Vector2;
using PhysicsTests::PhysicsTest;
using Body = PhysicsTest::Body;

namespace {

class SettingsTest : public PhysicsTest {};

// Returns an equal record on each call, so a test can store one and compare the engine's copy with
// a fresh one. Layers 3 and 7 are cleared in both rows because the engine keeps the matrix
// symmetric. With only row 3 changed, the record read back would also have row 7 changed and would
// not compare equal.
Physics2DSettings Unusual() {
    Physics2DSettings s;
    s.gravity = {1.5f, -3.25f};
    s.velocityIterations = 12;
    s.positionIterations = 5;
    s.velocityThreshold = 0.5f;
    s.maxLinearCorrection = 0.3f;
    s.maxAngularCorrection = 9.0f;
    s.maxTranslationSpeed = 90.0f;
    s.maxRotationSpeed = 270.0f;
    s.defaultContactOffset = 0.02f;
    s.baumgarteScale = 0.3f;
    s.baumgarteTimeOfImpactScale = 0.6f;
    s.timeToSleep = 1.5f;
    s.linearSleepTolerance = 0.02f;
    s.angularSleepTolerance = 3.0f;
    s.queriesHitTriggers = false;
    s.queriesStartInColliders = false;
    s.autoSyncTransforms = false;
    s.layerCollisionMatrix[3] &= ~(1u << 7);
    s.layerCollisionMatrix[7] &= ~(1u << 3);
    return s;
}

TEST_F(SettingsTest, TheRecordRoundTripsAsAWhole) {
    const Physics2DSettings before = Physics2D::GetSettings();
    Physics2DSettings defaults;
    defaults.gravity = Vector2::Zero(); // the fixture's
    EXPECT_EQ(before, defaults);
    Physics2D::SetSettings(Unusual());
    EXPECT_EQ(Physics2D::GetSettings(), Unusual());
    EXPECT_EQ(Physics2D::Gravity(), Vector2(1.5f, -3.25f));
    EXPECT_FALSE(Physics2D::QueriesHitTriggers());
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 3));
    Physics2D::SetSettings(before); // contents restore the defaults the same way
    EXPECT_EQ(Physics2D::GetSettings(), before);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(SettingsTest, GravityIsAppliedAndReadableAtAnyTime) {
    EXPECT_EQ(Physics2D::Gravity(), Vector2::Zero()); // the fixture turned it off
    Physics2DSettings s = Physics2D::GetSettings();
    s.gravity = {0.0f, -10.0f};
    Physics2D::SetSettings(s);
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f, 0.0f);
    // The velocity gained in one step is gravity times the step length, so -10 over 0.02 s gives
    // the -0.2 expected below.
    Steps(1);
    EXPECT_NEAR(crate->GetComponent<Engine::Rigidbody2D>()->Velocity().y, -0.2f, 1e-5f);
}

// Values the physics library fixes when it is compiled are kept but change nothing.
TEST_F(SettingsTest, ValuesTheLibraryFixesChangeNothing) {
    // Runs one drop under the given settings and returns where the crate ends. Both objects are
    // destroyed before returning, so the second run does not meet the bodies of the first.
    auto fall = [this](const Physics2DSettings& settings) {
        Physics2D::SetSettings(settings);
        GameObject* ground = Make("ground", Body::None, false, 0.0f, -0.5f);
        ground->GetTransform()->SetLocalScale(Engine::Vector3(10.0f, 1.0f, 1.0f));
        GameObject* crate = Make("crate", Body::Dynamic, false, 0.2f, 1.0f);
        crate->GetTransform()->SetEulerAngles(Engine::Vector3(0.0f, 0.0f, 30.0f));
        // Falling one unit at gravity 10 takes about 0.45 s. Eighty steps of 0.02 s are 1.6 s,
        // which leaves time for the tilted crate to hit the ground and for the contact solver to
        // act on it.
        Steps(80);
        const Engine::Vector3 p = crate->GetTransform()->Position();
        Engine::Object::DestroyImmediate(ground);
        Engine::Object::DestroyImmediate(crate);
        return p;
    };
    Physics2DSettings base;
    base.gravity = {0.0f, -10.0f};
    // Copied from base so that gravity and the iteration counts match, and only the fields
    // assigned below can make the two runs differ.
    Physics2DSettings fixedOnes = base;
    fixedOnes.maxLinearCorrection = 1.0f;
    fixedOnes.maxAngularCorrection = 30.0f;
    fixedOnes.baumgarteScale = 0.9f;
    fixedOnes.baumgarteTimeOfImpactScale = 0.1f;
    fixedOnes.timeToSleep = 10.0f;
    fixedOnes.linearSleepTolerance = 1.0f;
    fixedOnes.defaultContactOffset = 0.5f;
    const Engine::Vector3 a = fall(base);
    const Engine::Vector3 b = fall(fixedOnes);
    // Compared exactly, without a tolerance, so even a tiny influence of these values on the
    // solver would show. This needs the simulation to give the same result for the same input.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

TEST_F(SettingsTest, BadIterationsAndGravityAreRefused) {
    Physics2DSettings s;
    s.velocityIterations = 0;
    s.positionIterations = -2;
    s.gravity = {std::nanf(""), 0.0f};
    // The record is not rejected as a whole: each iteration count becomes 1, while the NaN gravity
    // leaves the zero vector in force.
    Physics2D::SetSettings(s);
    EXPECT_EQ(Physics2D::GetSettings().velocityIterations, 1);
    EXPECT_EQ(Physics2D::GetSettings().positionIterations, 1);
    EXPECT_EQ(Physics2D::Gravity(), Vector2::Zero());
    // Three fields are bad but two errors are expected, so the log is not one entry per field.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 2u);
}

// --- the collision matrix ----------------------------------------------------------------------------------------

TEST_F(SettingsTest, TheMatrixIsSymmetricAndReadEitherWay) {
    Physics2D::IgnoreLayerCollision(7, 3);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 7));
    EXPECT_EQ(Physics2D::GetSettings().layerCollisionMatrix[3] & (1u << 7), 0u);
    EXPECT_EQ(Physics2D::GetSettings().layerCollisionMatrix[7] & (1u << 3), 0u);
    // All bits but 7 are set, since only the pair 3 and 7 has been ignored so far.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1 << 7));
    Physics2D::IgnoreLayerCollision(3, 7, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, 3));

    // A record gives its upper half (column >= row); the lower half follows it.
    Physics2DSettings s;
    s.layerCollisionMatrix.fill(0);
    // Row 2, column 9 lies in the upper half, so this bit counts. It is mirrored as bit 2 of row
    // 9, and every other pair, including layer 2 with itself, stays ignored.
    s.layerCollisionMatrix[2] = 1u << 9;
    Physics2D::SetSettings(s);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 2));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(2, 2));
    EXPECT_EQ(Physics2D::GetSettings().layerCollisionMatrix[9], 1u << 2);

    // Setting the mask of layer 5 also updates row 6, which is why the pair can be read from the
    // other side. Bit 0 is not in the mask, so 5 and 0 remain ignored.
    Physics2D::SetLayerCollisionMask(5, 1 << 6);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(6, 5));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 0));

    // Valid layers are 0 to 31. An index outside them logs one error whether it is written or
    // read, and the read answers false.
    Physics2D::IgnoreLayerCollision(32, 0);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 2u);
}

TEST_F(SettingsTest, ChangingTheMatrixEndsAndStartsContacts) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.3f);
    plane->SetLayer(3);
    bird->SetLayer(7);
    // Starts the overlap, so that there is a contact for the changed matrix to end.
    Steps(1);
    Physics2D::IgnoreLayerCollision(3, 7);
    // Drops the enter calls of the first step. As this comes after the matrix change, the exit
    // calls found below must come from the next step and not from IgnoreLayerCollision itself.
    Support::CallTrace::Clear();
    Steps(1);
    EXPECT_EQ(Support::CallTrace::Take(),
              (std::vector<std::string>{"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}));
    Physics2D::IgnoreLayerCollision(3, 7, false);
    bird->SetLayer(8); // a layer change is seen at the next step too
    // The pair 3 and 7 is allowed again, but the bird is on layer 8 by the time a step runs, and 3
    // with 8 is ignored, so no contact starts. Moving it back to 7 is then enough to start one.
    Physics2D::IgnoreLayerCollision(3, 8);
    Steps(1);
    EXPECT_TRUE(Support::CallTrace::Take().empty());
    bird->SetLayer(7);
    Steps(1);
    EXPECT_EQ(Support::CallTrace::Take(),
              (std::vector<std::string>{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
}

// --- layer names -------------------------------------------------------------------------------------------------

TEST_F(SettingsTest, LayerNamesHaveTheirDefaultsAndMasks) {
    struct Row {
        int layer;
        const char* name;
    };
    for (const Row& row : {Row{0, "Default"}, Row{1, "TransparentFX"}, Row{2, "Ignore Raycast"}, Row{3, ""},
                           Row{4, "Water"}, Row{5, "UI"}, Row{31, ""}}) {
        EXPECT_EQ(LayerMask::LayerToName(row.layer), row.name) << row.layer;
        EXPECT_EQ(LayerMask::NameToLayer(row.name), *row.name ? row.layer : -1);
    }
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), -1);
    LayerMask::SetLayerName(9, "Plane");
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), 9);
    // A name without a layer adds no bit, so the result is 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Plane", "missing"}), (1 << 0) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    LayerMask::SetLayerName(40, "x");
    // One error for each of the three calls with 32, -1 and 40. Looking up an unknown name does
    // not log this message.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Layer index is out of bounds"), 3u);
}

// Says something only when the test above has already run in the same process and named layer 9,
// which is the order gtest uses unless told to shuffle.
TEST_F(SettingsTest, EveryEngineStartsWithTheDefaultNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), -1) << "the name set by the test before is gone";
}

} // namespace
