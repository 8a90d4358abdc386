#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/RectTransformAxis.h"
#include "engine/ui/RectTransformEdge.h"

#include <array>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// The rectangle of a canvas element, kept beside the object's Transform. Its size and the reference point
// of its anchors come from the parent's rectangle (an object without a RectTransform parent has a zero
// one): size = parent size x (anchorMax - anchorMin) + sizeDelta; the pivot sits at
// anchoredPosition from the point lerp(anchorMin, anchorMax, pivot) of the parent rectangle. The pivot
// is the object's local position, so the Transform stays the one truth for placement: a position
// written to the Transform directly is read back as a new anchoredPosition.
class RectTransform : public Component {
    ENGINE_TYPE_ACCESS(RectTransform);

public:
    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& value);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(const Vector2& value);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin();
    void SetOffsetMin(const Vector2& value);
    Vector2 OffsetMax();
    void SetOffsetMax(const Vector2& value);

    // In the object's own space: the pivot is the origin.
    Rect GetRect() const;
    RectTransform* ParentRect() const;

    // Keeps the anchors and the pivot's place; the size along the axis becomes `size`.
    void SetSizeWithCurrentAnchors(RectTransformAxis axis, float size);
    // Anchors the axis to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size);

    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners();

    // Writes the pivot's place into the Transform (reading back a position set there), for this object
    // and every RectTransform above it.
    void SyncPlacement();
    void SyncAncestors();

private:
    Vector2 AnchorReference() const;
    void Write();

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_AnchoredPosition;
    // What the last write put into the Transform; anything else there was set from outside.
    Vector2 m_Written;
    bool m_HasWritten = false;
};

} // namespace Engine::UI
