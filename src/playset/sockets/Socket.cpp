/*
 * Holds pieces in attach order and keeps a running count and mass of what is nested inside.
 * Sockets form a chain, since a socket's owner may itself sit in a socket, and WalkOutward carries
 * totals and events along it from the inside out. Attach and Detach share one sequence: will
 * events, contents and totals, re-parenting and layer, then did events. The parent link is read in
 * OnEnable and then follows the owner's will events.
 */
#include "src/playset/sockets/Socket.h"

#include "src/playset/core/MotionMath.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/sockets/ISocket.h"
#include "src/playset/sockets/ISocketable.h"
#include "src/playset/sockets/SocketUtil.h"
#include "src/playset/sockets/Socketable.h"
#include "src/playset/sockets/SocketableUtil.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkPlayset::Sockets::Socket, "PelkPlayset.Sockets.Socket") {
    type.Base<Engine::Behaviour>();
}

namespace PelkPlayset::Sockets {

namespace {

// The transform the socket re-parents: the piece's moveable's, else its socketable's.
Engine::Transform* PieceTransform(ISocketable* piece, Sockets::Socketable* socketable) {
    Core::Moveable* moveable = piece->Moveable();
    return moveable ? moveable->Transform() : socketable->GetTransform();
}

// Under the new parent (none: the scene root), world position kept, taking the parent's scale and rotation.
void Place(ISocketable* piece, Sockets::Socketable* socketable, Engine::Transform* parent) {
    if (Core::Moveable* moveable = piece->Moveable())
        moveable->SetParent(parent);
    else
        socketable->GetTransform()->SetParent(parent, true);
    Engine::Transform* transform = PieceTransform(piece, socketable);
    // Re-parenting with the world pose kept leaves local values that make up for the new parent,
    // so scale and rotation must be reset after it, not before.
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

} // namespace

// Starts with this socket itself, so the InChildren events and the totals cover direct contents as
// well.
template <class Visit> void Socket::WalkOutward(Visit&& visit) {
    for (Socket* socket = this; socket; socket = socket->ParentSocket())
        visit(socket);
}

void Socket::Attach(ISocketable* piece) {
    Sockets::Socketable* socketable = piece ? piece->Socketable() : nullptr;
    if (!socketable || Contains(piece)) return;
    Engine::Transform* pieceTransform = PieceTransform(piece, socketable);
    // Taking a piece that this socket belongs to would close the hierarchy into a ring, and the
    // parent links with it, so that WalkOutward would never end.
    if (Transform()->IsChildOf(pieceTransform)) {
        Engine::Log::WarningFormat(this, "[Socket] {0} cannot take {1}: it is {1}'s own socket or lies inside it.",
                                   GetGameObject()->Name(), pieceTransform->GetGameObject()->Name());
        return;
    }
    // A piece sits in one socket at a time: the old one runs its full detach, with events and
    // totals, before this one begins.
    if (Socket* previous = socketable->Socket()) previous->Detach(piece);

    socketable->NotifyWillAttach(this);
    m_OnWillAttach.Raise(this, piece);
    WalkOutward([&](Socket* socket) { socket->m_OnWillAttachInChildren.Raise(this, piece); });

    m_Contents.emplace_back(piece);
    // The piece brings its own contents along: with mass 2 and 3 pieces of total mass 1.5 nested
    // in it, this socket and those further out gain 4 and 3.5.
    AddNested(1 + SocketUtil::GetNestedChildCount(piece), piece->Mass() + SocketUtil::GetNestedChildMass(piece));
    Place(piece, socketable, Transform());
    PelkUtils::Depth::Layer* layer = Layer();
    if (PelkUtils::Depth::Layer* pieceLayer = socketable->Layer(); layer && pieceLayer) layer->Add(pieceLayer);
    m_OnContentAdded.Raise(this, piece);

    socketable->NotifyDidAttach(this);
    m_OnDidAttach.Raise(this, piece);
    WalkOutward([&](Socket* socket) { socket->m_OnDidAttachInChildren.Raise(this, piece); });
}

void Socket::Detach(ISocketable* piece) {
    if (!Contains(piece)) return;
    Sockets::Socketable* socketable = piece->Socketable();
    if (socketable) socketable->NotifyWillDetach(this);
    m_OnWillDetach.Raise(this, piece);
    WalkOutward([&](Socket* socket) { socket->m_OnWillDetachInChildren.Raise(this, piece); });

    m_Contents.erase(std::find_if(m_Contents.begin(), m_Contents.end(),
                                  [piece](const Engine::Ref<ISocketable>& content) { return content.Get() == piece; }));
    // Mirrors the sum in Attach; the totals return to their former values only if the piece's Mass
    // has not changed in between.
    AddNested(-(1 + SocketUtil::GetNestedChildCount(piece)), -(piece->Mass() + SocketUtil::GetNestedChildMass(piece)));
    // Without a socketable the piece still leaves the contents and the totals, but nothing is
    // re-parented.
    if (socketable) {
        Place(piece, socketable, nullptr);
        PelkUtils::Depth::Layer* layer = Layer();
        if (PelkUtils::Depth::Layer* pieceLayer = socketable->Layer(); layer && pieceLayer) layer->Remove(pieceLayer);
        socketable->NotifyDidDetach(this);
    }
    m_OnDidDetach.Raise(this, piece);
    WalkOutward([&](Socket* socket) { socket->m_OnDidDetachInChildren.Raise(this, piece); });
}

bool Socket::Contains(const ISocketable* piece) const {
    return piece && std::any_of(m_Contents.begin(), m_Contents.end(),
                                [piece](const Engine::Ref<ISocketable>& content) { return content.Get() == piece; });
}

std::vector<ISocketable*> Socket::GetContents() const {
    return std::vector<ISocketable*>(m_Contents.begin(), m_Contents.end());
}

ISocketable* Socket::GetFirstContent() const {
    // Attach appends and Detach erases in place, so the front is the piece that has been here
    // longest.
    return m_Contents.empty() ? nullptr : m_Contents.front().Get();
}

ISocket* Socket::Owner() {
    if (ISocket* owner = m_Owner.Get()) return owner;
    ISocket* found = GetComponentInParent<ISocket>(true);
    // The nearest ISocket above may own a different socket; then nothing is stored, this socket
    // has no owner and the next call searches again.
    if (found && found->Socket() == this) m_Owner = found;
    return m_Owner.Get();
}

Sockets::Socketable* Socket::Socketable() {
    return SocketableUtil::GetSocketable(Owner());
}

Socket* Socket::RootSocket() {
    Socket* root = this;
    while (Socket* parent = root->ParentSocket())
        root = parent;
    return root;
}

Engine::Vector2 Socket::Position() const {
    return Core::MotionMath::Flat(Transform()->Position());
}

float Socket::Scale() const {
    return Transform()->LocalScale().x;
}

void Socket::SetScale(float scale) {
    const float s = std::max(MIN_SCALE, scale); // MIN_SCALE first: a NaN loses the comparison
    Transform()->SetLocalScale({s, s, 1.0f});
}

PelkUtils::Depth::Layer* Socket::Layer() {
    if (!m_Layer) m_Layer = GetComponent<PelkUtils::Depth::Layer>();
    return m_Layer.Get();
}

void Socket::OnEnable() {
    // Drops earlier subscriptions, so enabling again does not add the handlers twice.
    StopTrackingOwner();
    Sockets::Socketable* owner = Socketable();
    if (!owner) return;
    // Read directly, since the owner may have changed sockets while no handler was listening.
    m_ParentSocket = owner->Socket();
    owner->OnWillAttach().Add(this, &Socket::OwnerWillAttach);
    owner->OnWillDetach().Add(this, &Socket::OwnerWillDetach);
    m_TrackedOwner = owner;
}

void Socket::OnDisable() {
    StopTrackingOwner();
}

void Socket::OwnerWillAttach(Socket* socket, Sockets::Socketable*) {
    m_ParentSocket = socket;
}

void Socket::OwnerWillDetach(Socket*, Sockets::Socketable*) {
    m_ParentSocket = nullptr;
}

void Socket::StopTrackingOwner() {
    // Unsubscribes from the remembered owner, not from what Socketable() would find now, as the
    // hierarchy may have changed since.
    if (Sockets::Socketable* owner = m_TrackedOwner.Get()) {
        owner->OnWillAttach().Remove(this, &Socket::OwnerWillAttach);
        owner->OnWillDetach().Remove(this, &Socket::OwnerWillDetach);
    }
    m_TrackedOwner = nullptr;
}

// Applies differences along the chain, so no socket has to recount its contents; Detach passes
// negative ones.
void Socket::AddNested(int count, float mass) {
    WalkOutward([&](Socket* socket) {
        socket->m_NestedChildCount += count;
        socket->m_NestedChildMass += mass;
    });
}

} // namespace PelkPlayset::Sockets
