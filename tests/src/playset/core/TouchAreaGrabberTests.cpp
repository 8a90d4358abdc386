/*
 * Plays scripted finger touches over a piece and checks which of them the grabber turns into grabs
 * and releases of its grabbable. A touch step gives the frame within the script, the finger, the
 * phase and the screen position; Play starts a script and advances the given number of frames, and
 * Step carries on with the same script. Ten pixels make one world unit and (100, 50) is the world
 * origin, so the piece's area spans x 90 to 110 and y 40 to 60.
 */
#include "PlaysetTouchTest.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/core/TouchAreaGrabber.h"
#include "src/playset/pieces/Piece.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

using Engine::GameObject;
using PelkPlayset::Core::Grabbable;
using PelkPlayset::Core::TouchAreaGrabber;
using PelkPlayset::Pieces::Piece;
using Trace = std::vector<std::string>;

namespace {

// A piece at the origin held through its 2 x 2 touch area; the piece's grab events as "grab:finger".
class TouchAreaGrabberTest : public Support::PlaysetTouchTest {
protected:
    void SetUp() override {
        PlaysetTouchTest::SetUp();
        m_Piece = MakeHeldPiece("piece");
        Grabbable* grabbable = m_Piece->Grabbable();
        grabbable->OnGrab().Add([this](Grabbable*, PelkTouch::TouchPtr touch) {
            m_Trace.push_back("grab:" + std::to_string(touch->Identifier()));
        });
        grabbable->OnRelease().Add([this](Grabbable*, PelkTouch::TouchPtr touch) {
            m_Trace.push_back("release:" + std::to_string(touch->Identifier()));
        });
    }

    TouchAreaGrabber* Grabber() { return m_Piece->GetComponent<TouchAreaGrabber>(); }
    PelkTouch::TouchArea* Area() { return m_Piece->GetComponent<PelkTouch::TouchArea>(); }
    // Returns the events since the last call and leaves the trace empty, so an expectation covers
    // only its own stretch of frames.
    Trace Take() { return std::exchange(m_Trace, {}); }

    Piece* m_Piece = nullptr;
    Trace m_Trace;
};

TEST_F(TouchAreaGrabberTest, ASecondFingerChangesNothingInFirstTouchAndTakesOverInLastTouch) {
    // The area passes touches through, so the second finger reaches it too.
    Area()->SetPassTouchesThrough(true);
    const std::vector<Support::TouchStep> twoFingers = {
        {1, 0, "began", 102, 50}, {3, 1, "began", 95, 52}, {5, 0, "ended", 102, 50}, {7, 1, "ended", 95, 52}};
    EXPECT_EQ(Grabber()->Mode(), TouchAreaGrabber::GrabberMode::FirstTouch);
    // Four frames take in both "began" steps (1 and 3) but neither lift, so two fingers are down
    // when the holder is read.
    Play(twoFingers, 4);
    EXPECT_EQ(m_Piece->Grabbable()->Touch()->Identifier(), 0);
    // Frames 5 to 8 lift both fingers. Finger 1 never held the piece, so its lift adds no second
    // release.
    Step(4);
    EXPECT_EQ(Take(), (Trace{"grab:0", "release:0"}));

    Grabber()->SetMode(TouchAreaGrabber::GrabberMode::LastTouch);
    // Finger 1 takes over in frame 3, and the handover sends no release for finger 0; six frames
    // also include finger 0's lift in frame 5.
    Play(twoFingers, 6);
    EXPECT_EQ(Take(), (Trace{"grab:0", "grab:1"})) << "lifting the first finger releases nothing";
    EXPECT_EQ(m_Piece->Grabbable()->Touch()->Identifier(), 1);
    Step(2);
    EXPECT_EQ(Take(), (Trace{"release:1"}));
    EXPECT_FALSE(m_Piece->Grabbable()->IsGrabbed());
}

TEST_F(TouchAreaGrabberTest, AFingerSlidingOffKeepsThePieceUntilItLifts) {
    Area()->SetDetectTouchExit(true);
    // The last two positions lie 5 and 9 units right of the centre, far outside the area, yet the
    // hold survives with exit detection on.
    Play({{1, 0, "began", 100, 50}, {2, 0, "moved", 150, 80}, {3, 0, "moved", 190, 90}}, 3);
    EXPECT_TRUE(m_Piece->Grabbable()->IsGrabbed());
    Play({{1, 0, "ended", 190, 90}}, 1);
    EXPECT_EQ(Take(), (Trace{"grab:0", "release:0"}));

    // A cancelled touch lets go as well.
    Play({{1, 2, "began", 100, 50}, {2, 2, "cancelled", 0, 0}}, 2);
    EXPECT_EQ(Take(), (Trace{"grab:2", "release:2"}));
}

TEST_F(TouchAreaGrabberTest, AnUnclaimedTouchSlidingOnGrabs) {
    Area()->SetUseUnboundTouches(true);
    // The finger starts 8 units left of the centre, is still outside at x 60 and enters the area
    // only in frame 3, at x 101. The grab therefore comes from a move, not from a "began".
    Play({{1, 0, "began", 20, 50}, {2, 0, "moved", 60, 50}, {3, 0, "moved", 101, 50}, {4, 0, "ended", 101, 50}}, 4);
    EXPECT_EQ(Take(), (Trace{"grab:0", "release:0"}));
}

TEST_F(TouchAreaGrabberTest, TheGrabbableIsFoundBelowAndWithoutOneTouchesDoNothing) {
    // A grabber whose grabbable lives on a child.
    GameObject* object = GameObject::Create("holder");
    auto* area = object->AddComponent<PelkTouch::TouchArea>();
    area->SetCamera(m_Camera);
    area->SetUseRendererBounds(false);
    area->SetExtents({1, 1});
    // World x -6 is pixel 40 (100 - 6 * 10), so the touches at (40, 50) hit the middle of this
    // area.
    object->GetTransform()->SetPosition({-6, 0, 0});
    auto* grabber = object->AddComponent<TouchAreaGrabber>();
    EXPECT_EQ(grabber->Grabbable(), nullptr);
    Play({{1, 0, "began", 40, 50}, {2, 0, "ended", 40, 50}}, 2);

    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(object->GetTransform(), false);
    Grabbable* grabbable = child->AddComponent<Grabbable>();
    // The earlier null result must not stick: this touch makes the grabber find the grabbable that
    // has since been added.
    Play({{1, 0, "began", 40, 50}}, 1);
    EXPECT_EQ(grabber->Grabbable(), grabbable);
    EXPECT_TRUE(grabbable->IsGrabbed());
    EXPECT_EQ(grabbable->Camera(), m_Camera) << "the area's camera";
    Play({{1, 0, "ended", 40, 50}}, 1);
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_TRUE(Take().empty()) << "the piece was never touched";
}

} // namespace
