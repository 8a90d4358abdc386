/*
 * Checks three detachers that take a piece off its socket when it is grabbed, pulled or released,
 * and then send it to the socket the manager's acceptor names. A detacher puts its handlers on a
 * piece as the piece attaches, so the tests add and configure the detacher first and shelve the
 * piece afterwards. Scripted touches then drive the grab, and the sockets' events are collected in
 * one trace whose order is compared. Ten pixels are one world unit and the shelf lies at pixel
 * (100, 50). Frame counts matter: many checks look at the last frame before a detach and at the
 * frame of the detach itself.
 */
#include "PlaysetTouchTest.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/DetachOnGrab.h"
#include "src/playset/sockets/DetachOnPluck.h"
#include "src/playset/sockets/DetachOnRelease.h"
#include "src/playset/sockets/IPieceAcceptor.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketManager.h"
#include "src/playset/sockets/Socketable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector2;
using PelkPlayset::Core::Grabbable;
using PelkPlayset::Pieces::Piece;
using PelkPlayset::Sockets::DetachOnGrab;
using PelkPlayset::Sockets::DetachOnPluck;
using PelkPlayset::Sockets::DetachOnRelease;
using PelkPlayset::Sockets::ISocketable;
using PelkPlayset::Sockets::Socket;
using PelkPlayset::Sockets::SocketManager;
using Support::TouchStep;
using Trace = std::vector<std::string>;

namespace {

// Sends every loose piece to one socket.
class HomeAcceptor : public PelkPlayset::Sockets::IPieceAcceptor {
public:
    // Where loose pieces go. Tests change it between gestures to send the piece somewhere else.
    Engine::Ref<Socket> home;
    int AcceptorPriority() override { return 0; }
    Engine::Ref<Socket> GetAcceptingSocket(ISocketable*) override { return home; }
};

// A shelf socket at the origin carrying the detacher on its own object, a hand socket where the acceptor sends loose
// pieces, and a held piece (2 x 2 touch area) put on the shelf. The sockets' attach and detach events as
// "<socket>.<event>".
class DetacherTest : public Support::PlaysetTouchTest {
protected:
    void SetUp() override {
        PlaysetTouchTest::SetUp();
        // The manager is given the address of a fixture member, so the acceptor can be redirected
        // through the member at any time after it was added.
        GameObject::Create("sockets")->AddComponent<SocketManager>()->AddAcceptor(&m_Acceptor);
        m_Shelf = MakeSocket("shelf");
        m_Hand = MakeSocket("hand");
        m_Acceptor.home = m_Hand;
    }

    Socket* MakeSocket(const std::string& name) {
        Socket* socket = GameObject::Create(name)->AddComponent<Socket>();
        // Builds one handler per event. The name is captured by value because the handlers outlive
        // this call; the event names are string literals, so keeping their pointers is fine.
        auto note = [this, name](const char* event) {
            return [this, name, event](Socket*, ISocketable*) { m_Trace.push_back(name + "." + event); };
        };
        socket->OnWillDetach().Add(note("WillDetach"));
        socket->OnDidDetach().Add(note("DidDetach"));
        socket->OnWillAttach().Add(note("WillAttach"));
        socket->OnDidAttach().Add(note("DidAttach"));
        return socket;
    }

    template <class T> T* AddDetacher() { return m_Shelf->GetGameObject()->AddComponent<T>(); }

    // A held piece at the point, put on the shelf; the trace starts empty.
    Piece* ShelvePiece(Vector2 at = {}) {
        // The detacher under test must already be on the shelf and enabled, since the attach is
        // the moment it equips the piece. The clear drops the shelf's own attach events.
        Piece* piece = MakeHeldPiece("piece", at);
        m_Shelf->Attach(piece);
        m_Trace.clear();
        return piece;
    }

    // Reads the piece's side of the attachment, giving the name of the socket it is in, or "none"
    // while it is loose.
    static std::string Where(Piece* piece) {
        Socket* socket = piece->Socketable()->Socket();
        return socket ? socket->GetGameObject()->Name() : "none";
    }
    // Counts every handler on the event, whoever added it. Held pieces start with none, so the
    // number equals what the detachers and the test itself have put there.
    static size_t GrabHandlers(Piece* piece) { return piece->Grabbable()->OnGrab().Count(); }
    static size_t ReleaseHandlers(Piece* piece) { return piece->Grabbable()->OnRelease().Count(); }

    Trace Take() { return std::exchange(m_Trace, {}); }

    HomeAcceptor m_Acceptor;
    Socket* m_Shelf = nullptr;
    Socket* m_Hand = nullptr;
    Trace m_Trace;
};

// The full sequence of a re-homing: the old socket finishes letting go before the new one begins
// to attach.
const Trace ShelfToHand = {"shelf.WillDetach", "shelf.DidDetach", "hand.WillAttach", "hand.DidAttach"};

TEST_F(DetacherTest, HandlersGoOnPiecesThatAttachWhileEnabledAndOffWhenTheyLeave) {
    auto* detacher = AddDetacher<DetachOnGrab>();
    EXPECT_EQ(detacher->Socket(), m_Shelf);
    EXPECT_EQ(detacher->Mode(), DetachOnGrab::DetachMode::TapDeferred);
    Piece* piece = ShelvePiece();
    EXPECT_EQ(GrabHandlers(piece), 1u);
    EXPECT_EQ(ReleaseHandlers(piece), 0u);
    // Attaching to another socket takes the piece off the shelf, and the detacher removes its
    // handler in response.
    m_Hand->Attach(piece);
    EXPECT_EQ(GrabHandlers(piece), 0u);

    // A piece that comes while the detacher is disabled gets nothing; one that was equipped keeps its handler.
    detacher->SetEnabled(false);
    m_Shelf->Attach(piece);
    EXPECT_EQ(GrabHandlers(piece), 0u);
    detacher->SetEnabled(true);
    // The round trip through the hand is what equips the piece, because the enabled detacher now
    // sees it arrive on the shelf.
    m_Hand->Attach(piece);
    m_Shelf->Attach(piece);
    EXPECT_EQ(GrabHandlers(piece), 1u);
    detacher->SetEnabled(false);
    // The disabled detacher misses this departure, so its handler stays on the piece although the
    // shelf no longer holds it.
    m_Hand->Attach(piece);
    EXPECT_EQ(GrabHandlers(piece), 1u);

    // The pluck puts both handlers on, the release detacher only its release handler.
    Piece* other = MakeHeldPiece("other", {5, 0});
    AddDetacher<DetachOnPluck>();
    AddDetacher<DetachOnRelease>();
    m_Shelf->Attach(other);
    // The grab detacher is still disabled and adds nothing. The single grab handler is the
    // pluck's, and the two release handlers belong to the pluck and the release detacher.
    EXPECT_EQ(GrabHandlers(other), 1u);
    EXPECT_EQ(ReleaseHandlers(other), 2u);
}

TEST_F(DetacherTest, ImmediateDetachesOnTheGrabItself) {
    AddDetacher<DetachOnGrab>()->SetMode(DetachOnGrab::DetachMode::Immediate);
    Piece* piece = ShelvePiece();
    Play({{1, 0, "began", 105, 55}}, 1);
    // One frame is enough, as the detach happens inside the grab event. Changing sockets does not
    // end the grab, so the finger still holds the piece in the hand.
    EXPECT_EQ(Take(), ShelfToHand);
    EXPECT_EQ(Where(piece), "hand");
    EXPECT_TRUE(piece->Grabbable()->IsGrabbed());
}

TEST_F(DetacherTest, TapDeferredDetachesOnceTheTouchIsNoLongerATap) {
    AddDetacher<DetachOnGrab>();
    struct Case {
        const char* name;
        std::vector<TouchStep> steps;
        int framesInShelf; // then one more frame in which it leaves; -1: it stays
    };
    // A press stops being a tap through time or through distance. The still press is on the shelf
    // after 20 frames and gone after the 21st. A move of 1.1 pixels is 0.11 units and detaches in
    // frame 3, the frame of the move, while 0.9 pixels is 0.09 units and stays within the tap as
    // long as the finger lifts in time, here in frame 12.
    const Case cases[] = {
        {"a tap", {{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}}, -1},
        {"a still press", {{1, 0, "began", 100, 50}, {40, 0, "ended", 100, 50}}, 20},
        // 0.1 itself lies on the float boundary of the screen-to-world mapping.
        {"a drift of 0.11", {{1, 0, "began", 100, 50}, {3, 0, "moved", 100, 51.1f}, {40, 0, "ended", 100, 51.1f}}, 2},
        {"a drift of 0.09", {{1, 0, "began", 100, 50}, {3, 0, "moved", 100.9f, 50}, {12, 0, "ended", 100.9f, 50}}, -1},
    };
    for (const Case& c : cases) {
        Piece* piece = ShelvePiece();
        // Only loads the script; the frames are advanced below so that the check can fall on both
        // sides of the detach.
        PlayTouches(Host(), c.steps);
        if (c.framesInShelf >= 0) {
            Step(c.framesInShelf);
            EXPECT_EQ(Where(piece), "shelf") << c.name;
            Step(1);
            EXPECT_EQ(Where(piece), "hand") << c.name;
        }
        // Runs past the last step of the longest script, frame 40, so the finger is up before the
        // next case and a late detach would still show.
        Step(45);
        EXPECT_EQ(Where(piece), c.framesInShelf >= 0 ? "hand" : "shelf") << c.name;
        Engine::Object::DestroyImmediate(piece->GetGameObject());
    }
}

TEST_F(DetacherTest, TapDeferredLeavesAPieceThatOtherCodeMovedDuringThePress) {
    AddDetacher<DetachOnGrab>();
    Piece* piece = ShelvePiece();
    Socket* other = MakeSocket("other");
    Play({{1, 0, "began", 100, 50}, {40, 0, "ended", 100, 50}}, 5);
    // Five frames in, the press is still undecided. The steps that follow run past the point where
    // a still press would detach, and the piece must stay where the other code put it.
    other->Attach(piece);
    Step(40);
    EXPECT_EQ(Where(piece), "other");
}

TEST_F(DetacherTest, TheTapRoutineStopsWithTheDetachersObject) {
    // The detacher on a child of the shelf's object finds the shelf above it.
    GameObject* watcher = GameObject::Create("watcher");
    watcher->GetTransform()->SetParent(m_Shelf->GetTransform(), false);
    watcher->AddComponent<DetachOnGrab>();
    Piece* piece = ShelvePiece();
    Play({{1, 0, "began", 100, 50}, {40, 0, "ended", 100, 50}}, 5);
    // Deactivating the object ends the routine that waits for the tap to expire, so the press
    // outlasts the limit without effect. Disabling only the component is different: the pluck's
    // routine goes on in that case.
    watcher->SetActive(false);
    Step(40);
    EXPECT_EQ(Where(piece), "shelf");
}

TEST_F(DetacherTest, AGrabInCodeWithoutATouchDetachesNothing) {
    AddDetacher<DetachOnGrab>();
    AddDetacher<DetachOnPluck>();
    Piece* piece = ShelvePiece();
    // A null touch gives the detachers no finger to follow. Thirty frames are longer than a still
    // press needs to detach, so neither a late detach nor a pluck may occur.
    piece->Grabbable()->Grab(m_Camera, nullptr);
    Step(30);
    EXPECT_EQ(Where(piece), "shelf");
}

TEST_F(DetacherTest, APluckIsNeverTestedInTheFrameOfTheGrab) {
    AddDetacher<DetachOnPluck>(); // distance 0
    // A handler that runs before the detacher's moves the piece a unit under the still finger.
    Piece* piece = MakeHeldPiece("piece");
    // Added before the piece attaches, so it runs ahead of the handler the detacher adds on
    // attach. The piece is then already displaced when the pluck begins.
    piece->Grabbable()->OnGrab().Add([piece](Grabbable*, PelkTouch::TouchPtr) { piece->Moveable()->Move({1, 0}); });
    m_Shelf->Attach(piece);
    Play({{1, 0, "began", 100, 50}, {20, 0, "ended", 100, 50}}, 1);
    // A distance of 0 is already exceeded in the frame of the grab, yet the test for it waits
    // until the next frame.
    EXPECT_EQ(Where(piece), "shelf");
    Step(1);
    EXPECT_EQ(Where(piece), "hand");
    // Plays the script to its end so that the finger lifts in frame 20.
    Step(20);
}

TEST_F(DetacherTest, WithDistanceZeroAnyMovementDetachesAtTheNextFrame) {
    AddDetacher<DetachOnPluck>();
    Piece* piece = ShelvePiece();
    // The move in frame 30 is 0.2 pixels, or 0.02 units. For the 29 frames before it the pull is
    // exactly 0, which does not exceed a distance of 0, so the limit has to be passed and not just
    // met.
    Play({{1, 0, "began", 100, 50}, {30, 0, "moved", 100.2f, 50}, {40, 0, "ended", 100.2f, 50}}, 29);
    EXPECT_EQ(Where(piece), "shelf") << "a still finger pulls nothing";
    Step(1);
    EXPECT_EQ(Where(piece), "hand");
    Step(10);
}

TEST_F(DetacherTest, ADirectionalPluckCountsOnlyThePullAlongItsAxisInEitherSense) {
    auto* pluck = AddDetacher<DetachOnPluck>();
    pluck->SetIsDirectional(true);
    pluck->SetDistance(0.5f);
    GameObject* turned = GameObject::Create("turned");
    // Turned by 90 degrees, the space's own x axis points up in the world, so direction 0 in it is
    // the same line as direction 90 without a space.
    turned->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    struct Case {
        const char* name;
        float direction;
        Engine::Transform* space;
        Vector2 pull;
        bool detaches;
    };
    // Only the part of the pull along the axis is compared with 0.5, and its sign is ignored.
    // (0.8, 0.6) gives 0.6 along the vertical and detaches. (0.9, 0.4) is almost a whole unit long
    // but gives 0.4 and stays, and three units sideways give 0.
    const Case cases[] = {
        {"up", 90, nullptr, {0, 1}, true},
        {"down", 90, nullptr, {0, -1}, true},
        {"right", 90, nullptr, {3, 0}, false},
        {"left", 90, nullptr, {-3, 0}, false},
        {"diagonal, 0.6 along", 90, nullptr, {0.8f, 0.6f}, true},
        {"diagonal, 0.4 along", 90, nullptr, {0.9f, 0.4f}, false},
        {"along a turned space", 0, turned->GetTransform(), {0, -1}, true},
        {"across a turned space", 0, turned->GetTransform(), {3, 0}, false},
    };
    for (const Case& c : cases) {
        pluck->SetDirection(c.direction);
        pluck->SetCoordinateSpace(c.space);
        Piece* piece = ShelvePiece();
        // The pull is given in world units and turned into pixels by the factor 10: (0.8, 0.6)
        // moves the finger to (108, 56).
        Play({{1, 0, "began", 100, 50}, {2, 0, "moved", 100 + c.pull.x * 10, 50 + c.pull.y * 10}}, 5);
        EXPECT_EQ(Where(piece), c.detaches ? "hand" : "shelf") << c.name;
        // Lifts the finger before the piece is destroyed, so the next case starts with finger 0
        // free and no old piece under it.
        Play({{1, 0, "ended", 100, 50}}, 1);
        Engine::Object::DestroyImmediate(piece->GetGameObject());
    }
}

TEST_F(DetacherTest, APluckDetachesThenReHomesThenTellsAndADisabledOneOnlyWatches) {
    auto* pluck = AddDetacher<DetachOnPluck>();
    pluck->SetDistance(0.5f);
    pluck->OnGrab().Add([this](Grabbable*, PelkTouch::TouchPtr touch) {
        m_Trace.push_back("pluck.OnGrab:" + std::to_string(touch->Identifier()));
    });
    pluck->OnRelease().Add([this](Grabbable*, PelkTouch::TouchPtr touch) {
        m_Trace.push_back("pluck.OnRelease:" + std::to_string(touch->Identifier()));
    });
    pluck->OnDetach().Add([this](Socket* socket, ISocketable* piece) {
        m_Trace.push_back("pluck.OnDetach(" + socket->GetGameObject()->Name() + ", " +
                          dynamic_cast<Piece*>(piece)->GetGameObject()->Name() + ")");
    });
    Piece* piece = ShelvePiece();
    Play({{1, 0, "began", 100, 50}, {2, 0, "moved", 110, 50}}, 1);
    // Only the grab has happened so far. The finger then moves a full unit, twice the distance
    // needed, while the detacher is disabled.
    pluck->SetEnabled(false);
    Step(5);
    EXPECT_EQ(Where(piece), "shelf");
    EXPECT_EQ(Take(), (Trace{"pluck.OnGrab:0"})) << "disabled: watching, never detaching";
    pluck->SetEnabled(true);
    // The routine kept running while disabled and the pull is still held, so the first enabled
    // frame detaches without a new grab or move.
    Step(1);
    // The pluck's own event comes last, when the piece is already in the hand, and it passes the
    // socket the piece came from, not the new one.
    EXPECT_EQ(Take(), (Trace{"shelf.WillDetach", "shelf.DidDetach", "hand.WillAttach", "hand.DidAttach",
                             "pluck.OnDetach(shelf, piece)"}));
    Play({{1, 0, "ended", 110, 50}}, 1);
    EXPECT_TRUE(Take().empty()) << "the piece left the shelf: its release handler went with it";
}

TEST_F(DetacherTest, ReleasingBeforeTheThresholdOnlyTellsTheRelease) {
    auto* pluck = AddDetacher<DetachOnPluck>();
    pluck->SetDistance(5);
    pluck->OnRelease().Add([this](Grabbable*, PelkTouch::TouchPtr) { m_Trace.push_back("pluck.OnRelease"); });
    pluck->OnDetach().Add([this](Socket*, ISocketable*) { m_Trace.push_back("pluck.OnDetach"); });
    Piece* piece = ShelvePiece();
    // The pull is 2 units against a distance of 5, so the lift in frame 3 ends the gesture with a
    // release and no detach.
    Play({{1, 0, "began", 100, 50}, {2, 0, "moved", 120, 50}, {3, 0, "ended", 120, 50}}, 4);
    EXPECT_EQ(Take(), (Trace{"pluck.OnRelease"}));
    EXPECT_EQ(pluck->RunningRoutineCount(), 0u) << "the routine ended with the release";
    // A new grab far enough away no longer counts the old touch.
    Play({{1, 1, "began", 100, 50}, {2, 1, "moved", 160, 50}, {4, 1, "ended", 160, 50}}, 4);
    // Finger 1 pulls 6 units and passes the distance of 5 in frame 2. Its lift in frame 4 is not
    // reported, as the piece had left the shelf by then and lost the release handler.
    EXPECT_EQ(Take(),
              (Trace{"shelf.WillDetach", "shelf.DidDetach", "hand.WillAttach", "hand.DidAttach", "pluck.OnDetach"}));
    EXPECT_EQ(Where(piece), "hand");
}

TEST_F(DetacherTest, DetachOnReleaseDetachesOnEveryRelease) {
    AddDetacher<DetachOnRelease>();
    m_Acceptor.home = m_Shelf; // back where it was, equipped again
    Piece* piece = ShelvePiece();
    const std::vector<TouchStep> tap = {{1, 0, "began", 100, 50}, {2, 0, "ended", 100, 50}};
    const Trace again = {"shelf.WillDetach", "shelf.DidDetach", "shelf.WillAttach", "shelf.DidAttach"};
    Play(tap, 2);
    EXPECT_EQ(Take(), again);
    Play(tap, 2);
    EXPECT_EQ(Take(), again);
    // Each round takes the handler off as the piece leaves and puts it on as it returns. A count
    // above 1 would mean handlers pile up and a single release detaches several times.
    EXPECT_EQ(ReleaseHandlers(piece), 1u);

    m_Acceptor.home = m_Hand;
    Play(tap, 2);
    EXPECT_EQ(Take(), ShelfToHand);
    // The piece now sits in the hand, where no detacher has equipped it, so the same tap does
    // nothing.
    Play(tap, 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(DetacherTest, ADisabledDetacherStillActsForItsPiecesAndADestroyedOneNever) {
    auto* detacher = AddDetacher<DetachOnRelease>();
    Piece* piece = ShelvePiece();
    Socket* other = MakeSocket("other");
    const std::vector<TouchStep> tap = {{1, 0, "began", 100, 50}, {2, 0, "ended", 100, 50}};

    // Disabled, it does not see the piece leave, so the piece keeps calling it; the shelf no longer holds the piece,
    // which is re-homed all the same.
    detacher->SetEnabled(false);
    other->Attach(piece);
    Take();
    Play(tap, 2);
    // The piece is in the other socket when the tap ends, so the detach events come from there and
    // the shelf is not heard at all.
    EXPECT_EQ(Take(), (Trace{"other.WillDetach", "other.DidDetach", "hand.WillAttach", "hand.DidAttach"}));

    other->Attach(piece);
    // Removes the component while the piece may still carry its handler. The release that follows
    // must leave the piece in place.
    Engine::Object::DestroyImmediate(detacher);
    Take();
    Play(tap, 2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Where(piece), "other");
}

} // namespace
