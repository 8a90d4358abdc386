/*
 * Checks how a piece locates its parts and when it stops looking. The moveable and the socketable
 * count only on the piece's own object, while the socket, the alignable and the grabbable may sit
 * on any active object below it. An empty result is looked up again on the next call, but a part
 * once found is kept even if the hierarchy changes. The utility functions must lead to the same
 * parts as the piece's own getters.
 */
#include "EngineTest.h"

#include "src/playset/core/Alignable.h"
#include "src/playset/core/AlignableUtil.h"
#include "src/playset/core/FootAnchor.h"
#include "src/playset/core/Grabbable.h"
#include "src/playset/core/GrabbableUtil.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/core/MoveableUtil.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketUtil.h"
#include "src/playset/sockets/Socketable.h"
#include "src/playset/sockets/SocketableUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using Engine::GameObject;
using PelkPlayset::Core::Alignable;
using PelkPlayset::Core::Grabbable;
using PelkPlayset::Core::Moveable;
using PelkPlayset::Pieces::Piece;
using PelkPlayset::Sockets::Socket;
using PelkPlayset::Sockets::Socketable;

namespace {

class PieceTest : public Support::EngineTest {
protected:
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
};

TEST_F(PieceTest, ThePieceFindsItsPartsWhereEachContractLivesAndKeepsThem) {
    GameObject* object = GameObject::Create("piece");
    Piece* piece = object->AddComponent<Piece>();
    GameObject* hidden = Child(object, "hidden");
    // Switched off before its parts are added, so they exist for the whole first round of lookups
    // and still must not be found.
    hidden->SetActive(false);
    hidden->AddComponent<Socket>();
    hidden->AddComponent<Alignable>();
    hidden->AddComponent<Grabbable>();
    GameObject* below = Child(object, "below");
    below->AddComponent<Moveable>(); // not on the piece's own object
    below->AddComponent<Socketable>();
    // Both parts exist by now, but on a child, which does not satisfy these two lookups.
    EXPECT_EQ(piece->Moveable(), nullptr);
    EXPECT_EQ(piece->Socketable(), nullptr);
    EXPECT_EQ(piece->Socket(), nullptr); // only active descendants count
    EXPECT_EQ(piece->Alignable(), nullptr);
    EXPECT_EQ(piece->Grabbable(), nullptr);

    // A lookup that found nothing is made again.
    Moveable* moveable = object->AddComponent<Moveable>();
    Socketable* socketable = object->AddComponent<Socketable>();
    // The seat and the handle hang two levels under the piece, so a search through direct children
    // alone would miss them.
    Socket* socket = Child(below, "seat")->AddComponent<Socket>();
    Alignable* alignable = Child(object, "anchors")->AddComponent<Alignable>();
    Grabbable* grabbable = Child(below, "handle")->AddComponent<Grabbable>();
    EXPECT_EQ(piece->Moveable(), moveable);
    EXPECT_EQ(piece->Socketable(), socketable);
    EXPECT_EQ(piece->Socket(), socket);
    EXPECT_EQ(piece->Alignable(), alignable);
    EXPECT_EQ(piece->Grabbable(), grabbable);

    // Once found it is kept.
    hidden->SetActive(true);
    // The parts on the reactivated child are now eligible too, and that child was created before
    // the others. Getting the same pointers as before shows that the stored result is used instead
    // of a fresh search.
    EXPECT_EQ(piece->Socket(), socket);
    EXPECT_EQ(piece->Grabbable(), grabbable);

    // The contracts reach the same parts through the utils.
    EXPECT_EQ(PelkPlayset::Core::MoveableUtil::GetMoveable(piece), moveable);
    EXPECT_EQ(PelkPlayset::Core::AlignableUtil::GetAlignable(piece), alignable);
    EXPECT_EQ(PelkPlayset::Core::GrabbableUtil::GetGrabbable(piece), grabbable);
    EXPECT_EQ(PelkPlayset::Sockets::SocketUtil::GetSocket(piece), socket);
    EXPECT_EQ(PelkPlayset::Sockets::SocketableUtil::GetSocketable(piece), socketable);
    EXPECT_EQ(piece->Mass(), 0.0f);
    piece->SetMass(2.5f);
    // Only what is attached in the piece's socket counts as nested mass. Nothing is attached, so
    // the result stays 0 although the piece itself now weighs 2.5.
    EXPECT_EQ(PelkPlayset::Sockets::SocketUtil::GetNestedChildMass(piece), 0.0f);
    EXPECT_FLOAT_EQ(piece->Mass(), 2.5f);
}

} // namespace
