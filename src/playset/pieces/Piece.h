#pragma once

#include "src/playset/core/IAlignable.h"
#include "src/playset/core/IDraggable.h"
#include "src/playset/sockets/ISocket.h"
#include "src/playset/sockets/ISocketable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Pieces {

// A play piece: the one object through which the playset's contracts reach a thing a child plays with. The
// lookups are made on first use and kept; one that finds nothing is made again at the next use.
class Piece : public Engine::Behaviour,
              public Sockets::ISocketable,
              public Sockets::ISocket,
              public Core::IAlignable,
              public Core::IDraggable {
public:
    // The components on the piece's own object.
    Core::Moveable* Moveable() override;
    Sockets::Socketable* Socketable() override;
    // The piece's own socket (what sits on or in it) and its anchors: authored, else the first on the piece's
    // object or its active descendants.
    Sockets::Socket* Socket() override;
    Core::Alignable* Alignable() override;
    // Where the finger holds the piece: authored, else the first on the piece's object or its active descendants.
    Core::Grabbable* Grabbable() override;
    float Mass() const override { return m_Mass; }
    void SetMass(float mass) { m_Mass = mass; }

private:
    ENGINE_TYPE_ACCESS(Piece);

    Engine::Ref<Core::Alignable> m_Alignable;
    Engine::Ref<Core::Grabbable> m_Grabbable;
    float m_Mass = 0.0f;
    Engine::Ref<Sockets::Socket> m_Socket;
    Engine::Ref<Core::Moveable> m_Moveable;
    Engine::Ref<Sockets::Socketable> m_Socketable;
};

} // namespace PelkPlayset::Pieces
