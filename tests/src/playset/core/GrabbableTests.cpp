/*
 * Checks how a piece is held by a touch and pulled along. A grab records the touch, the camera and
 * the offset from the object to the finger in the object's own space; the camera turns the touch's
 * pixel position into a world point. The dragger uses that point and the offset to set the
 * moveable's velocity, steps it, and can shrink the offset according to the piece's speed. A
 * release is accepted only from the holding touch, and listeners added directly or through the
 * util hear both grabs and releases.
 */
#include "PlaysetTouchTest.h"

#include "src/playset/core/Dragger.h"
#include "src/playset/core/Grabbable.h"
#include "src/playset/core/GrabbableUtil.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/pieces/Piece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector2;
using PelkPlayset::Core::Dragger;
using PelkPlayset::Core::Grabbable;
using PelkPlayset::Core::GrabbableUtil;
using PelkPlayset::Core::Moveable;
using PelkPlayset::Pieces::Piece;
using PelkTouch::TouchPtr;

namespace {

// Writes "<name>.<event>(<sender>, <finger>)" for the grabbable events it hears.
class GrabListener : public Engine::Behaviour {
public:
    std::string name = "listener";
    // Must be set before the first event, because Note writes through it without a check.
    std::vector<std::string>* log = nullptr;

    void Grabbed(Grabbable* sender, TouchPtr touch) { Note("grab", sender, touch); }
    void Released(Grabbable* sender, TouchPtr touch) { Note("release", sender, touch); }

private:
    void Note(const char* event, Grabbable* sender, const TouchPtr& touch) {
        log->push_back(name + "." + event + "(" + sender->GetGameObject()->Name() + ", " +
                       (touch ? std::to_string(touch->Identifier()) : "none") + ")");
    }
};

// Grabs made in code with touch records at world points.
class GrabbableTest : public Support::PlaysetTouchTest {
protected:
    TouchPtr TouchAt(int finger, Vector2 world) {
        auto touch = std::make_shared<PelkTouch::Touch>();
        touch->SetIdentifier(finger);
        // Touch records hold pixels, so the world point is converted here and the grabbable's
        // camera has to turn it back.
        touch->SetPosition(Pixel(world));
        return touch;
    }

    GrabListener* Listen(Grabbable* grabbable, const std::string& name = "listener") {
        auto* listener = GameObject::Create(name)->AddComponent<GrabListener>();
        listener->name = name;
        listener->log = &m_Log;
        grabbable->OnGrab().Add(listener, &GrabListener::Grabbed);
        grabbable->OnRelease().Add(listener, &GrabListener::Released);
        return listener;
    }

    // Hands out the notes and leaves the log empty, so each check sees only what happened since
    // the last one.
    std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

    std::vector<std::string> m_Log;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(GrabbableTest, TheGrabOffsetIsKeptInTheObjectsOwnSpace) {
    Piece* piece = MakeHeldPiece("piece", {2, 0});
    Grabbable* grabbable = piece->Grabbable();
    grabbable->Grab(m_Camera, TouchAt(0, {3, 0}));
    ExpectNear(grabbable->LocalGrabOffset(), {1, 0}, "grabbed 1 right of the origin");
    ExpectNear(grabbable->TouchPosition(), {3, 0}, "the finger in the world");

    // The offset turns with the object: the stored (1, 0) stays, while in the world it becomes (0,
    // 1).
    grabbable->Transform()->SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    ExpectNear(grabbable->LocalGrabOffset(), {1, 0}, "turned 90 degrees");
    ExpectNear(grabbable->GrabOffset(), {0, 1}, "turned 90 degrees");

    grabbable->Transform()->SetLocalScale({2, 2, 1});
    ExpectNear(grabbable->GrabOffset(), {0, 2}, "and scaled by 2");
    // Undoing the 90 degree turn makes (0, 1) into (1, 0), and undoing the scale of 2 makes that
    // (0.5, 0).
    grabbable->SetGrabOffset({0, 1});
    ExpectNear(grabbable->LocalGrabOffset(), {0.5f, 0}, "a world offset stored in local space");
}

TEST_F(GrabbableTest, OnlyTheHoldingTouchLetsGoAndASecondGrabReleasesNothing) {
    Piece* piece = MakeHeldPiece("piece");
    Grabbable* grabbable = piece->Grabbable();
    Listen(grabbable);
    const TouchPtr first = TouchAt(0, {0.5f, 0});
    const TouchPtr second = TouchAt(1, {-0.5f, 0});

    grabbable->Grab(m_Camera, first);
    EXPECT_TRUE(grabbable->IsGrabbed());
    EXPECT_EQ(grabbable->Touch(), first);
    EXPECT_EQ(grabbable->Camera(), m_Camera);
    // The new touch replaces the first and its offset, with no release event for the first, so a
    // listener cannot count on grabs and releases coming in pairs.
    grabbable->Grab(m_Camera, second);
    ExpectNear(grabbable->LocalGrabOffset(), {-0.5f, 0}, "the offset of the new touch");
    // An equal record that is not the holding one, then the old holder: neither lets go.
    auto lookalike = std::make_shared<PelkTouch::Touch>(*second);
    // Holders are compared by record, not by identifier or position: the copy has the same values
    // and is refused.
    grabbable->Release(lookalike);
    grabbable->Release(first);
    grabbable->Release(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"listener.grab(piece, 0)", "listener.grab(piece, 1)"}));

    grabbable->Release(second);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"listener.release(piece, 1)"}));
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_EQ(grabbable->Touch(), nullptr);
    EXPECT_EQ(grabbable->Camera(), nullptr);
    EXPECT_EQ(grabbable->LocalGrabOffset(), Vector2::Zero());
    ExpectNear(grabbable->TouchPosition(), grabbable->Position(), "not held: the object's own position");
}

TEST_F(GrabbableTest, ADisabledGrabbableTakesNoHoldAndDisablingLetsGo) {
    Piece* piece = MakeHeldPiece("piece");
    Grabbable* grabbable = piece->Grabbable();
    Listen(grabbable);
    grabbable->SetEnabled(false);
    grabbable->Grab(m_Camera, TouchAt(0, {0, 0}));
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_TRUE(TakeLog().empty());

    grabbable->SetEnabled(true);
    grabbable->Grab(m_Camera, TouchAt(3, {0.5f, 0.5f}));
    // Disabling releases with the touch that held, so listeners hear finger 3 as in a normal
    // release.
    grabbable->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"listener.grab(piece, 3)", "listener.release(piece, 3)"}));
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_EQ(grabbable->LocalGrabOffset(), Vector2::Zero());
}

TEST_F(GrabbableTest, AHoldWhoseCameraIsGoneIsNoHold) {
    Piece* piece = MakeHeldPiece("piece");
    Grabbable* grabbable = piece->Grabbable();
    grabbable->Grab(m_Camera, TouchAt(0, {0.5f, 0}));
    // The touch has not been released, but without its camera the hold counts as ended and the
    // finger cannot be placed in the world.
    Engine::Object::DestroyImmediate(m_Camera->GetGameObject());
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_FALSE(GrabbableUtil::IsGrabbed(piece));
    ExpectNear(grabbable->TouchPosition(), grabbable->Position(), "no camera: the object's own position");
}

TEST_F(GrabbableTest, TheUtilFindsGrabbablesOnlyThroughTheContract) {
    Piece* piece = MakeHeldPiece("piece");
    Moveable* moveable = piece->Moveable();
    EXPECT_EQ(GrabbableUtil::GetGrabbable(piece), piece->Grabbable());
    EXPECT_EQ(GrabbableUtil::GetGrabbable(moveable), nullptr) << "a moveable is no IGrabbable";
    EXPECT_EQ(GrabbableUtil::GetGrabbable(static_cast<Piece*>(nullptr)), nullptr);
    EXPECT_FALSE(GrabbableUtil::IsGrabbed(piece));
    piece->Grabbable()->Grab(m_Camera, TouchAt(0, {0, 0}));
    EXPECT_TRUE(GrabbableUtil::IsGrabbed(piece));

    // A piece without a grabbable: every operation does nothing.
    Piece* bare = GameObject::Create("bare")->AddComponent<Piece>();
    // Its log is never set, so a call to it would fail; none comes because there is no grabbable
    // to add it to.
    auto* listener = GameObject::Create("l")->AddComponent<GrabListener>();
    EXPECT_FALSE(GrabbableUtil::IsGrabbed(bare));
    GrabbableUtil::AddGrabAction(bare, listener, &GrabListener::Grabbed);
    GrabbableUtil::RemoveGrabAction(bare, listener, &GrabListener::Grabbed);
}

TEST_F(GrabbableTest, ARemovedActionIsExactlyTheOneAddedAndADestroyedOwnerIsNeverCalled) {
    Piece* piece = MakeHeldPiece("piece");
    auto make = [this](const char* name) {
        auto* listener = GameObject::Create(name)->AddComponent<GrabListener>();
        listener->name = name;
        listener->log = &m_Log;
        return listener;
    };
    GrabListener* a = make("a");
    GrabListener* b = make("b");
    GrabListener* gone = make("gone");
    for (GrabListener* listener : {a, b, gone}) {
        GrabbableUtil::AddGrabAction(piece, listener, &GrabListener::Grabbed);
        GrabbableUtil::AddReleaseAction(piece, listener, &GrabListener::Released);
    }
    // All three start with both actions. Owner and method together pick the one removed, so a
    // keeps its release and b keeps its grab.
    GrabbableUtil::RemoveGrabAction(piece, a, &GrabListener::Grabbed);
    GrabbableUtil::RemoveReleaseAction(piece, b, &GrabListener::Released);
    // Both its actions are still registered; the events must skip them once their owner is
    // destroyed.
    Engine::Object::DestroyImmediate(gone->GetGameObject());

    const TouchPtr touch = TouchAt(0, {0, 0});
    piece->Grabbable()->Grab(m_Camera, touch);
    piece->Grabbable()->Release(touch);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b.grab(piece, 0)", "a.release(piece, 0)"}));
}

// A piece at the origin with no grab offset, the finger at (4, 0).
TEST_F(GrabbableTest, TheDragVelocityClosesTheClampedFractionOfTheWayToTheFinger) {
    Piece* piece = MakeHeldPiece("piece");
    Grabbable* grabbable = piece->Grabbable();
    grabbable->Grab(m_Camera, TouchAt(0, {4, 0}));
    // The grab itself stored an offset of (4, 0), which leaves no gap to close, so it is cleared.
    grabbable->SetGrabOffset(Vector2::Zero());
    struct Case {
        float stiffness;
        Vector2 velocity;
    };
    // The gap is (4, 0): 0.25 gives 1, 2 is clamped to 1 and gives 4, and -1 is clamped to 0.
    for (const Case& c : {Case{0.25f, {1, 0}}, Case{2.0f, {4, 0}}, Case{-1.0f, {0, 0}}})
        ExpectNear(Dragger::CalculateDragVelocity(piece, c.stiffness), c.velocity, std::to_string(c.stiffness).c_str());

    // The grab point, not the origin, is pulled to the finger.
    grabbable->SetGrabOffset({1, 0});
    // The gap shrinks by the offset: (4 - 1) * 0.5 = 1.5.
    ExpectNear(Dragger::CalculateDragVelocity(piece, 0.5f), {1.5f, 0}, "with a grab offset");
    // Not held: the finger is the object's own position, and the offset pulls back.
    grabbable->Release(grabbable->Touch());
    // Release has also cleared the offset, so finger and grab point are both at the origin and
    // nothing pulls.
    ExpectNear(Dragger::CalculateDragVelocity(piece, 1.0f), {0, 0}, "released");
    EXPECT_EQ(Dragger::CalculateDragVelocity(GameObject::Create("bare")->AddComponent<Piece>(), 1.0f), Vector2::Zero());
}

TEST_F(GrabbableTest, ApplyDraggerSetsTheVelocityAndStepsOnce) {
    Piece* piece = MakeHeldPiece("piece", {1, 1});
    piece->Grabbable()->Grab(m_Camera, TouchAt(0, {1, 1}));
    piece->Grabbable()->SetGrabOffset(Vector2::Zero());
    auto* dragger = GameObject::Create("dragger")->AddComponent<Dragger>();
    dragger->SetStiffness(0.5f);
    // Replaces the touch but keeps the zero offset; a new Grab would measure the offset again and
    // leave nothing to pull. The gap (4, 2) at stiffness 0.5 gives the velocity (2, 1), and one
    // step takes (1, 1) to (3, 2).
    piece->Grabbable()->SetTouch(TouchAt(0, {5, 3}));
    dragger->ApplyDragger(piece);
    ExpectNear(piece->Moveable()->Velocity(), {2, 1}, "velocity");
    ExpectNear(piece->Moveable()->Position(), {3, 2}, "position after one step");

    // Without a moveable nothing happens.
    dragger->ApplyDragger(GameObject::Create("bare")->AddComponent<Piece>());
}

TEST_F(GrabbableTest, TheGrabOffsetDecaysWithSpeed) {
    Piece* piece = MakeHeldPiece("piece");
    Grabbable* grabbable = piece->Grabbable();
    auto* dragger = GameObject::Create("dragger")->AddComponent<Dragger>();
    dragger->SetGrabOffsetDecayRate(0.5f);
    struct Case {
        Vector2 velocity;
        Vector2 offset;
    };
    // The kept fraction is 1 - rate * speed, not below 0: speed 1 keeps half, speed 2 keeps none,
    // speed 5 would give -1.5 and is held at 0, and a resting piece keeps everything. Speed is the
    // length of the velocity, so its direction does not matter.
    const Case cases[] = {{{1, 0}, {1, 0.5f}}, {{0, -2}, {0, 0}}, {{3, 4}, {0, 0}}, {{0, 0}, {2, 1}}};
    for (const Case& c : cases) {
        grabbable->SetGrabOffset({2, 1});
        piece->Moveable()->SetVelocity(c.velocity);
        dragger->DecayGrabOffset(piece);
        ExpectNear(grabbable->GrabOffset(), c.offset, "decayed offset");
    }
}

} // namespace
