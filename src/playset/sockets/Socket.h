#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace PelkUtils::Depth {
class Layer;
}

namespace PelkPlayset::Sockets {

class ISocket;
class ISocketable;
class Socketable;

// The container every piece sits in: a shelf, a hand, the air, a floor, a seat on another piece. Moving a piece is
// always a detach from its socket and an attach to another, each raising a fixed sequence of events on the piece's
// socketable, on the socket and on every socket enclosing it (the in-children events, which carry the socket where
// the change happened). Sockets nest through the pieces that own them; each keeps the count and total mass of every
// piece nested below it. Handlers may attach and detach pieces, the moved one included: a nested move runs whole at
// once, and the rest of the interrupted sequence follows with its original arguments.
class Socket : public Engine::Behaviour {
public:
    using Notification = Engine::EventSink<Socket*, ISocketable*>;

    // The smallest scale a socket takes.
    static constexpr float MIN_SCALE = 0.01f;

    // (the socket where the change happened, the piece).
    Notification OnWillAttach() { return m_OnWillAttach; }
    Notification OnContentAdded() { return m_OnContentAdded; }
    Notification OnDidAttach() { return m_OnDidAttach; }
    Notification OnWillDetach() { return m_OnWillDetach; }
    Notification OnDidDetach() { return m_OnDidDetach; }
    Notification OnWillAttachInChildren() { return m_OnWillAttachInChildren; }
    Notification OnDidAttachInChildren() { return m_OnDidAttachInChildren; }
    Notification OnWillDetachInChildren() { return m_OnWillDetachInChildren; }
    Notification OnDidDetachInChildren() { return m_OnDidDetachInChildren; }

    // Takes the piece, first detaching it from the socket it is in. Nothing for a piece without a live socketable
    // or one already here; refused with a warning, and no event, when this socket is the piece's own or lies inside
    // it (the piece would hold itself).
    void Attach(ISocketable* piece);
    // Lets the piece go to the scene root (world position kept, local scale 1, no rotation); nothing for a piece
    // that is not here.
    void Detach(ISocketable* piece);

    bool Contains(const ISocketable* piece) const;
    int Count() const { return static_cast<int>(m_Contents.size()); }
    bool IsEmpty() const { return m_Contents.empty(); }
    // A copy of the contents in attach order, to walk while attaching and detaching.
    std::vector<ISocketable*> GetContents() const;
    // The piece attached first, or none.
    ISocketable* GetFirstContent() const;
    // The live list, in attach order; a piece destroyed while here reads as none.
    const std::vector<Engine::Ref<ISocketable>>& Contents() const { return m_Contents; }

    // The pieces nested at any depth below this socket and their total mass.
    int NestedChildCount() const { return m_NestedChildCount; }
    float NestedChildMass() const { return m_NestedChildMass; }

    // The first ISocket on this object or above whose socket is this one; kept once found.
    ISocket* Owner();
    // The owner piece's socketable, or none.
    Sockets::Socketable* Socketable();
    // The socket holding the owner piece, as tracked while this socket is enabled; none at the top.
    Socket* ParentSocket() const { return m_ParentSocket.Get(); }
    // The last live socket up the ParentSocket links (this one when it has no parent).
    Socket* RootSocket();

    Engine::Transform* Transform() const { return GetTransform(); }
    // World x and y.
    Engine::Vector2 Position() const;
    // The x of the local scale; setting writes (s, s, 1) with s at least MIN_SCALE (MIN_SCALE for NaN).
    float Scale() const;
    void SetScale(float scale);
    // The depth layer on the socket's object, found on first use.
    PelkUtils::Depth::Layer* Layer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(Socket);
    using SocketEvent = Engine::Event<Socket*, ISocketable*>;

    // Each socket from this one outward.
    template <class Visit> void WalkOutward(Visit&& visit);
    void AddNested(int count, float mass);
    // The owner socketable's will-attach and will-detach keep the parent link current.
    void OwnerWillAttach(Socket* socket, Sockets::Socketable* owner);
    void OwnerWillDetach(Socket* socket, Sockets::Socketable* owner);
    void StopTrackingOwner();

    SocketEvent m_OnWillAttach;
    SocketEvent m_OnContentAdded;
    SocketEvent m_OnDidAttach;
    SocketEvent m_OnWillDetach;
    SocketEvent m_OnDidDetach;
    SocketEvent m_OnWillAttachInChildren;
    SocketEvent m_OnDidAttachInChildren;
    SocketEvent m_OnWillDetachInChildren;
    SocketEvent m_OnDidDetachInChildren;
    std::vector<Engine::Ref<ISocketable>> m_Contents;
    Engine::Ref<PelkUtils::Depth::Layer> m_Layer;
    int m_NestedChildCount = 0;
    float m_NestedChildMass = 0.0f;
    Engine::Ref<ISocket> m_Owner;
    Engine::Ref<Socket> m_ParentSocket;
    Engine::Ref<Sockets::Socketable> m_TrackedOwner;
};

} // namespace PelkPlayset::Sockets
