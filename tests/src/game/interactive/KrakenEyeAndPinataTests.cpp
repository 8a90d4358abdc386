/*
 * Drives the two components frame by frame and reads back the transforms they leave. The eye tests
 * put a pupil and a plane around a fixed socket, take a step and compare the pupil's local
 * position. The cloud test destroys the pinata and then follows the cloud's height and the rope's
 * length. The expected rates rest on frames of 1/60 s, so 60 steps make one second.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/KrakenEyeFollow.h"
#include "src/game/interactive/PinataCloud.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Aerivo::Interactive::KrakenEyeFollow;
using Aerivo::Interactive::PinataCloud;
using InteractiveTest::GameObject;
using InteractiveTest::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// An eye socket at (5, 2, 0) with its pupil; the test's plane stays where it is put.
class KrakenEyeFollowTest : public InteractiveTest::InteractiveTest {
protected:
    void SetUp() override {
        InteractiveTest::SetUp();
        socket = GameObject::Create("Eye")->GetTransform();
        socket->SetPosition({5, 2, 0});
        GameObject* pupilObject = GameObject::Create("Pupil");
        pupilObject->GetTransform()->SetParent(socket, false);
        eye = pupilObject->AddComponent<KrakenEyeFollow>();
    }
    Engine::Transform* socket = nullptr;
    KrakenEyeFollow* eye = nullptr;
};

TEST_F(KrakenEyeFollowTest, ThePupilLooksTowardThePlaneFromWhereItIsWithinItsRadius) {
    // The pupil moves to the centre plus an offset toward the plane, cut to a length of 0.3. For
    // (-6, 8) the length is 10, so the offset becomes 0.3 * (-0.6, 0.8) = (-0.18, 0.24). In the
    // last row the plane is (0.05, 0.05) from the pupil, about 0.07 and so under 0.1, and the
    // pupil returns to the centre.
    struct Case {
        const char* name;
        Vector3 pupil; // the pupil's local position before the frame
        Vector3 plane; // the plane's position relative to the socket
        Vector3 expected;
    };
    const Case cases[] = {
        {"10 to the right", {0, 0, 0}, {10, 0, 0}, {0.3f, 0, 0}},
        {"far up and left", {0, 0, 0}, {-6, 8, 0}, {-0.18f, 0.24f, 0}},
        {"depth is ignored", {0, 0, 0}, {10, 0, -30}, {0.3f, 0, 0}},
        // Measured from the pupil's present position: 0.2 right of a pupil resting at 0.3 puts it at 0.2.
        {"0.2 from the pupil", {0.3f, 0, 0}, {0.5f, 0, 0}, {0.2f, 0, 0}},
        {"within 0.1 of the pupil", {0.3f, 0, 0}, {0.35f, 0.05f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result depends on where the pupil is now, so each case sets it again instead of
        // inheriting the previous one's end position.
        eye->GetTransform()->SetLocalPosition(c.pupil);
        plane->GetTransform()->SetPosition(socket->Position() + c.plane);
        Step();
        ExpectNear(eye->GetTransform()->LocalPosition(), c.expected);
    }
}

TEST_F(KrakenEyeFollowTest, WithoutAPlaneThePupilStaysPut) {
    eye->GetTransform()->SetLocalPosition({0.1f, 0.2f, 0});
    // The plane object still exists after this; it merely stops being the current one, which is
    // enough to leave the pupil without a target.
    Aerivo::Flying::PlaneController::ResignCurrent(plane);
    Step(3);
    // Exact equality is meant: even a tiny drift over the three frames would show that the
    // position had been written.
    EXPECT_EQ(eye->GetTransform()->LocalPosition(), Vector3(0.1f, 0.2f, 0));
}

// A cloud at (0, 10, 0) with its pinata and a rope of local scale (1, 2, 1) below it.
class PinataCloudTest : public Support::EngineTest {
protected:
    PinataCloud* MakeCloud(bool withRope) {
        GameObject* object = GameObject::Create("PinataCloud");
        object->GetTransform()->SetPosition({0, 10, 0});
        auto* cloud = object->AddComponent<PinataCloud>();
        GameObject* pinata = GameObject::Create("Pinata");
        pinata->GetTransform()->SetParent(object->GetTransform(), false);
        cloud->SetPinata(pinata);
        if (withRope) {
            GameObject* rope = GameObject::Create("Rope");
            rope->GetTransform()->SetParent(object->GetTransform(), false);
            rope->GetTransform()->SetLocalScale({1, 2, 1});
            cloud->SetRope(rope->GetTransform());
        }
        return cloud;
    }
};

TEST_F(PinataCloudTest, OnceThePinataIsGoneTheCloudRisesHalfAUnitASecondAndTheRopeShrinksAway) {
    for (const bool withRope : {true, false}) {
        SCOPED_TRACE(withRope ? "with a rope" : "without a rope");
        PinataCloud* cloud = MakeCloud(withRope);
        Step(30);
        EXPECT_EQ(cloud->GetTransform()->Position(), Vector3(0, 10, 0)) << "waits while the pinata hangs";
        if (withRope) {
            EXPECT_EQ(cloud->Rope()->LocalScale(), Vector3(1, 2, 1));
        }

        // The step completes the destruction. The cloud has not moved by the end of it, so both
        // the height and the rope length are taken after this step as the starting values.
        Engine::Object::Destroy(cloud->Pinata());
        Step();
        ASSERT_EQ(cloud->Pinata(), nullptr);
        const Vector3 from = cloud->GetTransform()->Position();
        EXPECT_EQ(from, Vector3(0, 10, 0)) << "it rises from the frame after the pinata has gone";
        const float rope = withRope ? cloud->Rope()->LocalScale().y : 0;
        // At 0.5 units a second each frame adds 0.5 / 60, which makes 0.5 over these 60 frames.
        Step(60);
        ExpectNear(cloud->GetTransform()->Position(), from + Vector3(0, 0.5f, 0));
        if (withRope) {
            // (1 - 1/60)^60 of its length, about 0.36; its width is kept.
            EXPECT_NEAR(cloud->Rope()->LocalScale().y / rope, std::pow(1 - 1 / 60.0, 60), 1e-4);
            EXPECT_NEAR(cloud->Rope()->LocalScale().y / rope, 0.36, 0.01);
            EXPECT_FLOAT_EQ(cloud->Rope()->LocalScale().x, 1);
            EXPECT_FLOAT_EQ(cloud->Rope()->LocalScale().z, 1);
        }
        // The next pass builds its cloud at the same spot, so this one has to be gone first.
        Engine::Object::Destroy(cloud->GetGameObject());
        Step();
    }
}

} // namespace
