/*
 * Computes a snapped position for one element. Apply reads the artboard's bounds and its own
 * padded box, turns the screen's safe area into four insets, derives candidate coordinates for the
 * edges and centre lines, and lets the mode pick one x and one y.
 */
#include "src/layout/Align.h"

#include "src/layout/Artboard.h"
#include "src/layout/Scale.h"

#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"

ENGINE_TYPE(PelkLayout::Align, "PelkLayout.Align") {
    type.Base<PelkLayout::ArtboardElement>()
        .Field("m_Mode", &Self::m_Mode)
        .Field("m_Padding", &Self::m_Padding)
        .Field("m_IgnoreSafeAreaInsets", &Self::m_IgnoreSafeAreaInsets)
        .Field("m_Scale", &Self::m_Scale);
}

namespace PelkLayout {

PelkLayout::Scale* Align::Scale() {
    if (!m_Scale) m_Scale = GetComponent<PelkLayout::Scale>();
    return m_Scale.Get();
}

Engine::Bounds Align::Bounds() {
    Engine::Bounds bounds = ArtboardElement::Bounds();
    PelkLayout::Scale* scale = Scale();
    const float factor = scale ? scale->Factor() : 1.0f;
    // Extents are half sizes, so the padding is added on both sides of an axis: padding 10 at
    // factor 2 widens the box by 40.
    bounds.extents.x += m_Padding.x * factor;
    bounds.extents.y += m_Padding.y * factor;
    return bounds;
}

void Align::Apply() {
    const int mode = static_cast<int>(m_Mode);
    // None and out-of-range numbers stop here, before the artboard or the screen is consulted.
    if (mode < 1 || mode > 9) return;

    Artboard& artboard = GetArtboard();
    const Engine::Bounds a = artboard.Bounds();
    const Engine::Bounds e = Bounds();
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 position = transform->Position();
    // Offset from the box centre to the transform's position. Adding it to a wanted centre gives
    // the position that puts the centre there, even when the pivot is off centre.
    const float dx = position.x - e.center.x;
    const float dy = position.y - e.center.y;

    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    if (!m_IgnoreSafeAreaInsets) {
        const float width = static_cast<float>(Engine::Screen::Width());
        const float height = static_cast<float>(Engine::Screen::Height());
        // Design units per screen pixel. With a 2000-pixel width, a 1000-unit design and a safe
        // area starting at 100 and 1800 wide, left is 100 * 0.5 = 50 and right is (2000 - 1800 -
        // 100) * 0.5 = 50.
        const float kx = artboard.Size.x / width;
        const float ky = artboard.Size.y / height;
        const Engine::Rect safe = Engine::Screen::SafeArea();
        left = safe.x * kx;
        right = (width - safe.width - safe.x) * kx;
        top = (height - safe.height - safe.y) * ky;
        bottom = safe.y * ky;
    }

    // With the artboard's left edge at 0, a half-width of 50, an inset of 30 and dx of 10, leftX
    // is 90: the centre lands at 80 and the padded box's left edge at 30.
    const float leftX = a.Min().x + e.extents.x + left + dx;
    const float centerX = a.center.x + dx;
    const float rightX = a.Max().x - e.extents.x - right + dx;
    const float topY = a.Max().y - e.extents.y - top + dy;
    const float middleY = a.center.y + dy;
    // The bottom inset is the home indicator's strip in the middle of the lower edge; the corner modes are
    // already clear of the rounded corners through the side insets, so they stay on the artboard's edge.
    const float bottomEdgeY = a.Min().y + e.extents.y + dy;
    const float bottomCenterY = bottomEdgeY + bottom;

    float x = position.x, y = position.y;
    switch (m_Mode) {
        case AlignMode::TopLeft:
            x = leftX, y = topY;
            break;
        case AlignMode::TopCenter:
            x = centerX, y = topY;
            break;
        case AlignMode::TopRight:
            x = rightX, y = topY;
            break;
        case AlignMode::MiddleLeft:
            x = leftX, y = middleY;
            break;
        case AlignMode::MiddleCenter:
            x = centerX, y = middleY;
            break;
        case AlignMode::MiddleRight:
            x = rightX, y = middleY;
            break;
        case AlignMode::BottomLeft:
            x = leftX, y = bottomEdgeY;
            break;
        case AlignMode::BottomCenter:
            x = centerX, y = bottomCenterY;
            break;
        case AlignMode::BottomRight:
            x = rightX, y = bottomEdgeY;
            break;
        case AlignMode::None:
            return;
    }
    transform->SetPosition(Engine::Vector3(x, y, position.z));
}

void Align::Reset() {
    const Align initial;
    ArtboardElement::Reset();
    m_Mode = initial.m_Mode;
    m_Padding = Engine::Vector2::Zero();
    m_IgnoreSafeAreaInsets = initial.m_IgnoreSafeAreaInsets;
}

} // namespace PelkLayout
