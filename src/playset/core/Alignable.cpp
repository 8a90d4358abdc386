/*
 * Moves a piece so that one of its anchors lands on a given point, and looks anchors up by their
 * exact type. The moveable and the anchor table are both found on first need: GetAnchor goes
 * through HasAnchor to Anchors, which runs BuildAnchors once. Alignment does not consult the
 * table, so it also accepts an anchor that is not in it.
 */
#include "src/playset/core/Alignable.h"

#include "src/playset/core/AlignableAnchor.h"
#include "src/playset/core/Moveable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::Alignable, "PelkPlayset.Core.Alignable") {
    type.Base<Engine::Behaviour>().Field("m_Moveable", &Self::m_Moveable);
}

namespace PelkPlayset::Core {

Core::Moveable* Alignable::Moveable() {
    if (!m_Moveable) m_Moveable = GetComponentInParent<Core::Moveable>(true);
    return m_Moveable.Get();
}

const Alignable::AnchorTable& Alignable::Anchors() {
    if (!m_AnchorsBuilt) BuildAnchors();
    return m_Anchors;
}

void Alignable::AlignAnchorWithPoint(AlignableAnchor* anchor, Engine::Vector2 point) {
    Core::Moveable* moveable = Moveable();
    if (!anchor || !moveable) return;
    m_OnWillAlign.Raise(this, anchor, point);
    // Both positions are read after OnWillAlign, so what its listeners move is taken into account.
    // With the moveable at (2, 3), the anchor at (2, 1) and the point at (5, 0), the offset is (3,
    // -1) and the moveable goes to (5, 2).
    moveable->SetPosition(moveable->Position() + (point - anchor->Position()));
    m_OnDidAlign.Raise(this, anchor, point);
}

AlignableAnchor* Alignable::GetAnchor(const Engine::Type* type) {
    if (!HasAnchor(type)) return nullptr;
    // HasAnchor has built the table and found the key, so at() cannot throw here.
    return m_Anchors.at(type).Get();
}

bool Alignable::HasAnchor(const Engine::Type* type) {
    return type && Anchors().count(type) > 0;
}

void Alignable::BuildAnchors() {
    m_AnchorsBuilt = true;
    for (AlignableAnchor* anchor : GetComponentsInChildren<AlignableAnchor>(false)) {
        const Engine::Type* type = Engine::Type::Of(*anchor);
        if (!type) continue; // a class the registry does not know cannot be asked for
        if (!m_Anchors.emplace(type, anchor).second)
            Engine::Log::WarningFormat(this, "[Alignable] {0} has a second {1} on {2}; the first one found is kept.",
                                       GetGameObject()->Name(), type->FullName(), anchor->GetGameObject()->Name());
    }
}

} // namespace PelkPlayset::Core
