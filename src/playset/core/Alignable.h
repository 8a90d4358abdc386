#pragma once

#include "src/playset/core/AlignableAnchor.h"
#include "src/playset/core/Moveable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Type.h"
#include "engine/data/TypeDeclaration.h"

#include <unordered_map>

namespace PelkPlayset::Core {

// Places a piece by its typed anchor points: moves the piece's moveable so that a chosen anchor lands on a world
// point. The anchor table is built on first use from the anchors on this object and its children whose objects
// are active then, one per exact class, and never rebuilt. Of two anchors of one class the first found (this
// object first, then the children depth first) is kept, and the other is named in a warning.
class Alignable : public Engine::Behaviour {
public:
    using AnchorTable = std::unordered_map<const Engine::Type*, Engine::Ref<AlignableAnchor>>;

    // (sender, anchor, point), before and after the move.
    Engine::EventSink<Alignable*, AlignableAnchor*, Engine::Vector2> OnWillAlign() { return m_OnWillAlign; }
    Engine::EventSink<Alignable*, AlignableAnchor*, Engine::Vector2> OnDidAlign() { return m_OnDidAlign; }

    // Authored, or the nearest on this object or above.
    Core::Moveable* Moveable();
    void SetMoveable(Core::Moveable* moveable) { m_Moveable = moveable; }
    const AnchorTable& Anchors();

    // Moves the piece by point - anchor position (read before the move); nothing, and no event, without an anchor
    // or a moveable.
    void AlignAnchorWithPoint(AlignableAnchor* anchor, Engine::Vector2 point);
    // The anchor of exactly that class, or null (also for a null type).
    AlignableAnchor* GetAnchor(const Engine::Type* type);
    bool HasAnchor(const Engine::Type* type);
    template <class T> T* GetAnchor() { return dynamic_cast<T*>(GetAnchor(Engine::Type::Of<T>())); }
    template <class T> bool HasAnchor() { return HasAnchor(Engine::Type::Of<T>()); }

private:
    ENGINE_TYPE_ACCESS(Alignable);
    using AlignEvent = Engine::Event<Alignable*, AlignableAnchor*, Engine::Vector2>;

    void BuildAnchors();

    AlignEvent m_OnWillAlign;
    AlignEvent m_OnDidAlign;
    Engine::Ref<Core::Moveable> m_Moveable;
    AnchorTable m_Anchors;
    bool m_AnchorsBuilt = false;
};

} // namespace PelkPlayset::Core
