/*
 * Moves pieces in and out of sockets and checks what callers and listeners see: event order,
 * nested counts and masses, transforms and depth layers. The fixture builds the objects, and Watch
 * hooks handlers onto a socket or a piece that turn events into lines of text through Seen. All
 * watchers append to one list, so the order between different sources is compared too. A test that
 * checks events therefore builds its scene, watches, acts, and then collects the lines with
 * TakeEvents.
 */
#include "EngineTest.h"

#include "src/playset/core/Moveable.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/DetacherUtil.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketUtil.h"
#include "src/playset/sockets/Socketable.h"
#include "src/playset/sockets/SocketableUtil.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector3;
using PelkPlayset::Core::Moveable;
using PelkPlayset::Pieces::Piece;
using PelkPlayset::Sockets::DetacherUtil;
using PelkPlayset::Sockets::ISocketable;
using PelkPlayset::Sockets::Socket;
using PelkPlayset::Sockets::Socketable;
using PelkPlayset::Sockets::SocketableUtil;
using PelkPlayset::Sockets::SocketUtil;

namespace {

// Pieces (a moveable, a socketable and a Piece of some mass, with or without a socket of their own on a child
// "<name>.socket") and bare sockets, and a log of every socket and socketable event each watched one raises,
// with what a listener sees at that moment: the moved piece's socket, whether the event's socket holds it, and
// its transform's parent.
class SocketTest : public Support::EngineTest {
protected:
    // The socket goes on a child object, so a log line can tell "P.socket" from "P". Passing false
    // to SetParent keeps the child's local placement, which puts the socket at the piece's origin.
    Piece* MakePiece(const std::string& name, float mass, bool withSocket = false) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Moveable>();
        object->AddComponent<Socketable>();
        Piece* piece = object->AddComponent<Piece>();
        piece->SetMass(mass);
        if (withSocket) {
            GameObject* socket = GameObject::Create(name + ".socket");
            socket->GetTransform()->SetParent(object->GetTransform(), false);
            socket->AddComponent<Socket>();
        }
        return piece;
    }

    static Socket* MakeSocket(const std::string& name) { return GameObject::Create(name)->AddComponent<Socket>(); }

    static std::string NameOf(const Engine::Component* component) {
        return component ? component->GetGameObject()->Name() : "none";
    }

    // Reads the state while the event is being raised. The socket in the parentheses is the one
    // the event passed, and "in" or "out" is about that socket, while "socket=" is what the piece
    // itself reports. The two can disagree: "S1.WillDetach(S1, P) socket=none in" means P has
    // already let go of S1 while S1 still lists P. The piece must still have its socketable, whose
    // transform is read here.
    std::string Seen(const std::string& event, Socket* socket, ISocketable* piece) {
        Socketable* socketable = piece->Socketable();
        Engine::Transform* parent = socketable->GetTransform()->Parent();
        return event + "(" + NameOf(socket) + ", " + NameOf(socketable) + ") socket=" + NameOf(socketable->Socket()) +
               (socket->Contains(piece) ? " in" : " out") +
               " parent=" + (parent ? parent->GetGameObject()->Name() : std::string("root"));
    }

    // The prefix of a line is the socket that listens, the first name in the parentheses the
    // socket where the change happened. They differ for an outer socket, as in
    // "S.WillAttachInChildren(P.socket, Q)".
    void Watch(Socket* socket) {
        const std::string name = NameOf(socket);
        // Makes a handler for one event name. The name is captured by value because the handlers
        // outlive this call; the event can stay a plain pointer, as it points to a string literal.
        auto record = [this, name](const char* event) {
            return [this, name, event](Socket* at, ISocketable* piece) {
                m_Events.push_back(Seen(name + "." + event, at, piece));
            };
        };
        socket->OnWillAttach().Add(record("WillAttach"));
        socket->OnContentAdded().Add(record("ContentAdded"));
        socket->OnDidAttach().Add(record("DidAttach"));
        socket->OnWillDetach().Add(record("WillDetach"));
        socket->OnDidDetach().Add(record("DidDetach"));
        socket->OnWillAttachInChildren().Add(record("WillAttachInChildren"));
        socket->OnDidAttachInChildren().Add(record("DidAttachInChildren"));
        socket->OnWillDetachInChildren().Add(record("WillDetachInChildren"));
        socket->OnDidDetachInChildren().Add(record("DidDetachInChildren"));
    }

    // A socketable's handlers receive a Socketable, but Seen works on an ISocketable, so the
    // watched piece is captured and passed on instead of the argument.
    void Watch(Piece* piece) {
        const std::string name = NameOf(piece);
        auto record = [this, name, piece](const char* event) {
            return [this, name, event, piece](Socket* at, Socketable*) {
                m_Events.push_back(Seen(name + "." + event, at, piece));
            };
        };
        Socketable* socketable = piece->Socketable();
        socketable->OnWillAttach().Add(record("WillAttach"));
        socketable->OnDidAttach().Add(record("DidAttach"));
        socketable->OnWillDetach().Add(record("WillDetach"));
        socketable->OnDidDetach().Add(record("DidDetach"));
    }

    // Empties the log as it returns it, so a later check sees only what was raised after this one.
    std::vector<std::string> TakeEvents() { return std::exchange(m_Events, {}); }

    std::vector<std::string> m_Events;
};

TEST_F(SocketTest, MovingAPieceRaisesTheOldSocketsWholeDetachThenTheNewSocketsWholeAttach) {
    Socket* s1 = MakeSocket("S1");
    Socket* s2 = MakeSocket("S2");
    Piece* p = MakePiece("P", 2.0f, true);
    // Q goes in before S1 takes P, so S1 has to pick up a nest that already exists: 1 for P plus 1
    // for Q, with a mass of 2 + 1.
    p->Socket()->Attach(MakePiece("Q", 1.0f));
    s1->Attach(p);
    EXPECT_EQ(s1->NestedChildCount(), 2);
    EXPECT_FLOAT_EQ(s1->NestedChildMass(), 3.0f);
    Watch(s1);
    Watch(s2);
    Watch(p);

    s2->Attach(p);
    // The lines show when the state changes. P's own socket reference is cleared between
    // P.WillDetach and S1.WillDetach, while S1's list and the parent change only after the last
    // Will event. On the way in, the reference is set between P.WillAttach and S2.WillAttach, and
    // the list and the parent are in place by ContentAdded. Reordering steps inside the attach
    // would change what handlers find.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "P.WillDetach(S1, P) socket=S1 in parent=S1",
                                "S1.WillDetach(S1, P) socket=none in parent=S1",
                                "S1.WillDetachInChildren(S1, P) socket=none in parent=S1",
                                "P.DidDetach(S1, P) socket=none out parent=root",
                                "S1.DidDetach(S1, P) socket=none out parent=root",
                                "S1.DidDetachInChildren(S1, P) socket=none out parent=root",
                                "P.WillAttach(S2, P) socket=none out parent=root",
                                "S2.WillAttach(S2, P) socket=S2 out parent=root",
                                "S2.WillAttachInChildren(S2, P) socket=S2 out parent=root",
                                "S2.ContentAdded(S2, P) socket=S2 in parent=S2",
                                "P.DidAttach(S2, P) socket=S2 in parent=S2",
                                "S2.DidAttach(S2, P) socket=S2 in parent=S2",
                                "S2.DidAttachInChildren(S2, P) socket=S2 in parent=S2",
                            }));
    // Both counts move by 1 + P's nested count, the masses by P's mass and its nested mass.
    EXPECT_EQ(s1->NestedChildCount(), 0);
    EXPECT_FLOAT_EQ(s1->NestedChildMass(), 0.0f);
    EXPECT_EQ(s2->NestedChildCount(), 2);
    EXPECT_FLOAT_EQ(s2->NestedChildMass(), 3.0f);
    EXPECT_TRUE(s1->IsEmpty());
    EXPECT_EQ(s2->GetFirstContent(), p);

    // A second attach to the same socket is not a detach followed by an attach, and a detach asked
    // of a socket that does not hold the piece leaves it in S2.
    s2->Attach(p); // already there
    s1->Detach(p); // not there
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(s2->Count(), 1);
    EXPECT_EQ(s2->NestedChildCount(), 2);
}

TEST_F(SocketTest, AChangeBelowIsHeardByEveryEnclosingSocketWithTheSocketWhereItHappened) {
    Socket* s = MakeSocket("S");
    Piece* p = MakePiece("P", 2.0f, true);
    s->Attach(p);
    Watch(s);
    Watch(p->Socket());
    Piece* q = MakePiece("Q", 1.5f);

    p->Socket()->Attach(q);
    std::vector<std::string> inChildren;
    // Cuts each line after the closing bracket, because only the order matters here: the inner
    // socket is told first, then the one around it.
    for (const std::string& event : TakeEvents())
        if (event.find("WillAttachInChildren") != std::string::npos)
            inChildren.push_back(event.substr(0, event.find(')') + 1));
    EXPECT_EQ(inChildren, (std::vector<std::string>{"P.socket.WillAttachInChildren(P.socket, Q)",
                                                    "S.WillAttachInChildren(P.socket, Q)"}));
    EXPECT_EQ(p->Socket()->ParentSocket(), s);
    EXPECT_EQ(p->Socket()->RootSocket(), s);
    EXPECT_EQ(s->NestedChildCount(), 2);
    EXPECT_FLOAT_EQ(s->NestedChildMass(), 3.5f);
    // Root gives the outermost socketable, not the outermost socket, so Q's root is P although S
    // lies above both. Once detached, Q is its own root.
    EXPECT_EQ(q->Socketable()->Root(), p->Socketable());
    EXPECT_EQ(p->Socket()->Owner(), p);
    EXPECT_EQ(p->Socket()->Socketable(), p->Socketable());
    EXPECT_EQ(s->Owner(), nullptr);

    p->Socket()->Detach(q);
    EXPECT_EQ(s->NestedChildCount(), 1);
    EXPECT_FLOAT_EQ(s->NestedChildMass(), 2.0f);
    EXPECT_EQ(q->Socketable()->Root(), q->Socketable());
}

TEST_F(SocketTest, APieceHoldingTwoBringsItsWholeNestInto) {
    Piece* p = MakePiece("P", 2.0f, true);
    p->Socket()->Attach(MakePiece("A", 1.0f));
    p->Socket()->Attach(MakePiece("B", 1.0f));
    Socket* s = MakeSocket("S");
    s->Attach(p);
    EXPECT_EQ(s->NestedChildCount(), 3);
    EXPECT_FLOAT_EQ(s->NestedChildMass(), 4.0f);
    // Asked of a piece, the totals leave the piece itself out: A and B make 2 with a mass of 1 +
    // 1, while S counts P too and gets 3 and 4.
    EXPECT_EQ(SocketUtil::GetNestedChildCount(p), 2);
    EXPECT_FLOAT_EQ(SocketUtil::GetNestedChildMass(p), 2.0f);
    EXPECT_EQ(SocketUtil::GetNestedChildCount(s), 0); // a bare socket is no ISocket
    const std::vector<ISocketable*> contents = p->Socket()->GetContents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(NameOf(contents[0]->Socketable()), "A");
    EXPECT_EQ(NameOf(contents[1]->Socketable()), "B");
}

// Accepting either attach would close a ring, with P inside a socket that hangs below P, and a
// walk up to the root would have no end. Q's socket is one level further down, so comparing the
// target with P's own socket alone would not be enough.
TEST_F(SocketTest, AnAttachIntoThePiecesOwnSocketOrOneBelowItIsRefusedWithoutAnEvent) {
    Piece* p = MakePiece("P", 1.0f, true);
    Piece* q = MakePiece("Q", 1.0f, true);
    Socket* s = MakeSocket("S");
    s->Attach(p);
    p->Socket()->Attach(q);
    Watch(s);
    Watch(p->Socket());
    Watch(q->Socket());
    Watch(p);

    p->Socket()->Attach(p);
    q->Socket()->Attach(p);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(
        CountLogs(Engine::LogType::Warning, "[Socket] P.socket cannot take P: it is P's own socket or lies inside it."),
        1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[Socket] Q.socket cannot take P"), 1u);
    // The refusal comes before any detach: P is still in S, and the counts are those from before
    // the two calls.
    EXPECT_EQ(p->Socketable()->Socket(), s);
    EXPECT_EQ(s->NestedChildCount(), 2);
    EXPECT_EQ(p->Socket()->NestedChildCount(), 1);
    EXPECT_EQ(q->Socket()->NestedChildCount(), 0);
}

TEST_F(SocketTest, ADidAttachHandlerThatMovesThePieceOnRunsThatMoveWholeBeforeTheRestOfTheAttach) {
    Socket* s1 = MakeSocket("S1");
    Socket* s2 = MakeSocket("S2");
    Piece* p = MakePiece("P", 1.0f);
    // Added before Watch, so it runs ahead of the recorder on the same event, and the whole move
    // to S2 is over before S1.DidAttach is logged.
    s1->OnDidAttach().Add([&](Socket*, ISocketable* piece) { s2->Attach(piece); });
    Watch(s1);

    s1->Attach(p);
    std::vector<std::string> did;
    for (const std::string& event : TakeEvents())
        if (event.rfind("S1.Did", 0) == 0) did.push_back(event);
    // The detach lines come first although the attach began earlier. The outer attach then still
    // raises its last two events while P is already in S2, so a DidAttach listener cannot take it
    // for granted that the piece is still in the event's socket.
    EXPECT_EQ(did, (std::vector<std::string>{
                       "S1.DidDetach(S1, P) socket=none out parent=root",
                       "S1.DidDetachInChildren(S1, P) socket=none out parent=root",
                       "S1.DidAttach(S1, P) socket=S2 out parent=S2",
                       "S1.DidAttachInChildren(S1, P) socket=S2 out parent=S2",
                   }));
    EXPECT_EQ(p->Socketable()->Socket(), s2);
    EXPECT_EQ(s1->NestedChildCount(), 0);
    EXPECT_EQ(s2->NestedChildCount(), 1);
}

// Attaching resets the local scale and rotation but keeps the world position: the piece stays at
// (5, 4), 2 units right of the socket, and is not pulled to the socket's origin.
TEST_F(SocketTest, ThePieceTakesTheSocketsPlacementAndLeavesItWithItsWorldPositionScaleOneAndNoRotation) {
    Socket* s = MakeSocket("S");
    s->Transform()->SetPosition({3.0f, 4.0f, 0.0f});
    s->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    s->SetScale(2.0f);
    Piece* p = MakePiece("P", 1.0f);
    Engine::Transform* piece = p->GetTransform();
    piece->SetPosition({5.0f, 4.0f, 0.0f});
    piece->SetLocalScale({3.0f, 3.0f, 1.0f});

    s->Attach(p);
    EXPECT_EQ(piece->Parent(), s->Transform());
    EXPECT_EQ(piece->LocalScale(), Vector3::One());
    EXPECT_EQ(piece->LocalRotation(), Engine::Quaternion::Identity());
    EXPECT_NEAR(piece->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(piece->Position().y, 4.0f, 1e-5f);

    // Nothing accepts it: loose at the root.
    DetacherUtil::Detach(s, p);
    EXPECT_EQ(p->Socketable()->Socket(), nullptr);
    EXPECT_EQ(piece->Parent(), nullptr);
    // Without a parent these are world values too: the socket's rotation and its scale of 2 do not
    // stick to the piece, and the piece's earlier scale of 3 does not return.
    EXPECT_EQ(piece->LocalScale(), Vector3::One());
    EXPECT_EQ(piece->LocalRotation(), Engine::Quaternion::Identity());
    EXPECT_NEAR(piece->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(piece->Position().y, 4.0f, 1e-5f);
    EXPECT_EQ(s->GetFirstContent(), nullptr);
    EXPECT_TRUE(s->GetContents().empty());
}

// NaN has its own row because an ordered comparison with it is false, so a check of the form scale
// < 0.01 would let it pass.
TEST_F(SocketTest, TheScaleNeverFallsBelowTheSmallestScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float set, scale;
    } cases[] = {{0.0f, 0.01f}, {-1.0f, 0.01f}, {nan, 0.01f}, {0.005f, 0.01f}, {0.5f, 0.5f}, {2.0f, 2.0f}};
    Socket* s = MakeSocket("S");
    for (const auto& c : cases) {
        s->SetScale(c.set);
        // Only x and y follow the scale; z stays 1.
        EXPECT_EQ(s->Transform()->LocalScale(), Vector3(c.scale, c.scale, 1.0f)) << c.set;
        EXPECT_FLOAT_EQ(s->Scale(), c.scale) << c.set;
    }
}

TEST_F(SocketTest, ThePiecesDepthLayerJoinsTheSocketsAsItsLastChildWhileItIsThere) {
    Socket* s = MakeSocket("S");
    auto* layer = s->GetGameObject()->AddComponent<PelkUtils::Depth::Layer>();
    Piece* a = MakePiece("A", 1.0f);
    Piece* b = MakePiece("B", 1.0f);
    auto* layerA = a->GetGameObject()->AddComponent<PelkUtils::Depth::Layer>();
    auto* layerB = b->GetGameObject()->AddComponent<PelkUtils::Depth::Layer>();
    Piece* plain = MakePiece("plain", 1.0f); // no layer: the step is skipped
    s->Attach(a);
    s->Attach(plain);
    s->Attach(b);
    // The piece without a layer takes a place among the socket's contents but none among the
    // layer's children, so A and B are neighbours here.
    EXPECT_EQ(layer->GetChildren(), (std::vector<PelkUtils::Depth::Layer*>{layerA, layerB}));
    s->Detach(a);
    EXPECT_EQ(layer->GetChildren(), (std::vector<PelkUtils::Depth::Layer*>{layerB}));
    EXPECT_EQ(s->Count(), 2);
}

TEST_F(SocketTest, TheUtilsAnswerThroughTheContracts) {
    Piece* p = MakePiece("P", 1.0f, true);
    Socket* bare = MakeSocket("S");
    EXPECT_EQ(SocketUtil::GetSocket(p), p->Socket());
    EXPECT_EQ(SocketUtil::GetSocket(bare), nullptr);
    EXPECT_EQ(SocketUtil::GetSocket(static_cast<Piece*>(nullptr)), nullptr);
    EXPECT_EQ(SocketableUtil::GetSocketable(p), p->GetComponent<Socketable>());
    EXPECT_EQ(SocketableUtil::GetSocketable(bare), nullptr);

    // A piece whose socketable is gone cannot be attached.
    Piece* lost = MakePiece("lost", 1.0f);
    // DestroyImmediate removes the component at once, so the attach right below already meets the
    // piece without it.
    Engine::Object::DestroyImmediate(lost->GetComponent<Socketable>());
    bare->Attach(lost);
    EXPECT_TRUE(bare->IsEmpty());
}

} // namespace
