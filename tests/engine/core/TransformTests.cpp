/*
 * Checks how a transform's axis setters and its turn about a world point change position and
 * rotation. Each test builds its own game objects, drives their transforms through setters, then
 * reads the world axes or position back and compares them with hand-worked vectors through Near. A
 * table covers turns from a known starting rotation, and the later tests add a turned or moved
 * parent so that world and local space give different answers. Inputs that give no direction
 * (zero, NaN, infinity) must leave the transform as it was.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

class TransformTest : public Support::EngineTest {};

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    // The test is on the length of the difference, not on each component. A NaN anywhere makes the
    // comparison false, so a transform spoilt by NaN is reported as a failure rather than slipping
    // through.
    if ((actual - expected).Magnitude() < 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

// Each row starts from no rotation, points one axis (after an optional first setter) and reads all three.
TEST_F(TransformTest, AxisSettersTurnTheShortestWayAndKeepMirroredObjectsUpright) {
    enum class Axis { Right, Up, Forward };
    // Sine and cosine of 45 degrees, so {h, h, 0} has unit length.
    const float h = std::sqrt(0.5f);
    struct Row {
        const char* what;
        bool mirrorFirst; // right set to -x before the row's setter
        Axis axis;
        Vector3 direction;
        Vector3 right, up, forward;
    };
    // The expected axes follow from the smallest turn that brings the chosen axis onto the
    // direction. Up from +y to +x is -90 degrees about z, which carries right from +x to -y. For a
    // half turn no axis is shortest, so those rows pin the choice: right and forward turn about
    // up, up turns about forward. In the mirrored 45 degree row, right goes from -x to (-h, h, 0),
    // a turn of -45 degrees about z, so up leans to (h, h, 0) and forward stays at -z.
    const Row rows[] = {
        {"right to -x mirrors about up", false, Axis::Right, Vector3(-1, 0, 0), {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"right back to +x", true, Axis::Right, Vector3(1, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"right to 45 degrees up", false, Axis::Right, Vector3(1, 1, 0), {h, h, 0}, {-h, h, 0}, {0, 0, 1}},
        {"mirrored, right to 45 degrees up-left",
         true,
         Axis::Right,
         Vector3(-1, 1, 0),
         {-h, h, 0},
         {h, h, 0},
         {0, 0, -1}},
        {"right of a scaled-up vector", false, Axis::Right, Vector3(0, 5, 0), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"up to -y turns about forward", false, Axis::Up, Vector3(0, -1, 0), {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {"up to +x", false, Axis::Up, Vector3(1, 0, 0), {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"mirrored, up to -y", true, Axis::Up, Vector3(0, -1, 0), {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {"forward to -z turns about up", false, Axis::Forward, Vector3(0, 0, -1), {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"forward to +x", false, Axis::Forward, Vector3(1, 0, 0), {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Row& row : rows) {
        // A new object for each row, because the setters start from the current rotation and a
        // reused one would carry the previous row's turn along.
        Transform* t = Engine::GameObject::Create(row.what)->GetTransform();
        // Must come before the switch: this half turn leaves forward at -z, and the mirrored rows
        // expect it to stay there.
        if (row.mirrorFirst) t->SetRight(Vector3(-1, 0, 0));
        switch (row.axis) {
            case Axis::Right:
                t->SetRight(row.direction);
                break;
            case Axis::Up:
                t->SetUp(row.direction);
                break;
            case Axis::Forward:
                t->SetForward(row.direction);
                break;
        }
        // One axis alone leaves the roll about it open; reading all three pins the whole rotation.
        EXPECT_TRUE(Near(t->Right(), row.right)) << row.what;
        EXPECT_TRUE(Near(t->Up(), row.up)) << row.what;
        EXPECT_TRUE(Near(t->Forward(), row.forward)) << row.what;
    }
}

TEST_F(TransformTest, AxisSettersWorkInWorldSpaceAndIgnoreDirectionsThatAreNone) {
    Transform* parent = Engine::GameObject::Create("Parent")->GetTransform();
    // The parent's local x now points along world +y, so a setter that confused the two spaces
    // would be caught.
    parent->SetEulerAngles(Vector3(0, 0, 90));
    Transform* child = Engine::GameObject::Create("Child")->GetTransform();
    child->SetParent(parent, false);
    // The mirrored prop under a turned parent: its world right is -x and it is still upright.
    child->SetRotation(Quaternion::Identity());
    // Read as a local direction, -x would come out as world -y under this parent.
    child->SetRight(Vector3(-1, 0, 0));
    EXPECT_TRUE(Near(child->Right(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(Near(child->Up(), Vector3(0, 1, 0)));

    // Taken while the child is in a rotation other than identity, so a setter that reset it on bad
    // input would not pass.
    const Quaternion before = child->Rotation();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    child->SetRight(Vector3::Zero());
    // One NaN component is enough to discard the whole direction, though y is usable. The infinite
    // vector below cannot be normalised either, as infinity divided by infinity is NaN.
    child->SetUp(Vector3(nan, 1, 0));
    child->SetForward(Vector3(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_TRUE(child->Rotation() == before);
    // Checked separately so that the result does not hang on how the quaternion comparison treats
    // NaN.
    EXPECT_TRUE(std::isfinite(child->Rotation().w));
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndRotationAboutAWorldPoint) {
    Transform* t = Engine::GameObject::Create("Orbiter")->GetTransform();
    t->SetPosition(Vector3(2, 0, 0));
    // The offset from the pivot is (1, 0, 0); a quarter turn about z makes it (0, 1, 0), and
    // adding the pivot back gives (1, 1, 0). The object's own right axis turns by the same angle.
    t->RotateAround(Vector3(1, 0, 0), Vector3(0, 0, 1), 90);
    EXPECT_TRUE(Near(t->Position(), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(t->Right(), Vector3(0, 1, 0)));

    // Positive angles about +y take +z toward +x; the axis need not be of unit length.
    t->SetPosition(Vector3(0, 0, 5));
    t->SetRotation(Quaternion::Identity());
    t->RotateAround(Vector3::Zero(), Vector3(0, 3, 0), 90);
    EXPECT_TRUE(Near(t->Position(), Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(t->Forward(), Vector3(1, 0, 0)));

    // Under a moved parent the world point and axis still count: a half turn about the parent's origin.
    Transform* parent = Engine::GameObject::Create("Anchor")->GetTransform();
    parent->SetPosition(Vector3(10, 0, 0));
    Transform* link = Engine::GameObject::Create("Link")->GetTransform();
    link->SetParent(parent, false);
    link->SetLocalPosition(Vector3(1, 0, 0));
    // The link starts at world (11, 0, 0), one unit from the pivot, and ends one unit on the other
    // side. Had the pivot been read in the parent's space, the link would land at local x = 19,
    // world x = 29.
    link->RotateAround(Vector3(10, 0, 0), Vector3(0, 0, 1), 180);
    EXPECT_TRUE(Near(link->Position(), Vector3(9, 0, 0)));
    EXPECT_TRUE(Near(link->LocalPosition(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(Near(link->Up(), Vector3(0, -1, 0)));

    // 30 degrees about z through (1, 1, 0), from (3, 1, 0): (1 + 2 cos 30, 1 + 2 sin 30).
    t->SetPosition(Vector3(3, 1, 0));
    t->RotateAround(Vector3(1, 1, 0), Vector3(0, 0, 1), 30);
    EXPECT_TRUE(Near(t->Position(), Vector3(1 + 2 * std::cos(Engine::Mathf::Deg2Rad * 30), 2, 0)));

    const Vector3 kept = t->Position();
    // A zero axis names no turn. The pivot is away from the object, so a turn made anyway would
    // move it, and a NaN position would fail in Near.
    t->RotateAround(Vector3::Zero(), Vector3::Zero(), 45);
    EXPECT_TRUE(Near(t->Position(), kept));
}

} // namespace
