/*
 * Moves an element so that a chosen point of its bounds meets the matching point of the artboard,
 * set inwards by a margin. Apply picks the pair by Alignment, taking the target from one of the
 * public corner and edge methods. These combine the artboard's bounds with Margin(), which
 * converts the points chosen by MarginInPoints() to artboard units.
 */
#include "src/layout/Anchor.h"

#include "src/layout/Artboard.h"
#include "src/layout/ScreenUtility.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::Anchor::Alignments, "PelkLayout.Anchor.Alignments") {
    type.Value("TopLeft", Self::TopLeft)
        .Value("TopCenter", Self::TopCenter)
        .Value("TopRight", Self::TopRight)
        .Value("BottomLeft", Self::BottomLeft)
        .Value("BottomCenter", Self::BottomCenter)
        .Value("BottomRight", Self::BottomRight);
}

ENGINE_TYPE(PelkLayout::Anchor, "PelkLayout.Anchor") {
    type.Base<PelkLayout::ArtboardElement>()
        .Field("Alignment", &Self::Alignment)
        .Field("IsDeviceSpecific", &Self::IsDeviceSpecific)
        .Field("MarginInPointsKindle", &Self::MarginInPointsKindle)
        .Field("MarginInPointsPad", &Self::MarginInPointsPad)
        .Field("MarginInPointsPhone", &Self::MarginInPointsPhone);
}

namespace PelkLayout {

Engine::Vector2 Anchor::MarginInPoints() const {
    if (!IsDeviceSpecific || ScreenUtility::IsPhone()) return MarginInPointsPhone;
    return ScreenUtility::IsKindle() ? MarginInPointsKindle : MarginInPointsPad;
}

Engine::Vector2 Anchor::Margin() {
    // With an artboard height of 640 and a screen height of 320 points the factor is 2, so a
    // margin of 10 points becomes 20 units. The height ratio serves both axes, which keeps
    // horizontal and vertical margins at one scale.
    const float unitsPerPoint = ArtboardHeight() / ScreenUtility::CalculateHeightInPoints();
    const Engine::Vector2 points = MarginInPoints();
    return {points.x * unitsPerPoint, points.y * unitsPerPoint};
}

Engine::Vector2 Anchor::TopLeft() {
    const Engine::Bounds a = GetArtboard().Bounds();
    const Engine::Vector2 m = Margin();
    // A positive margin points inwards: y grows upwards, so the top edge subtracts it while the
    // left edge adds it.
    return {a.Min().x + m.x, a.Max().y - m.y};
}

Engine::Vector2 Anchor::TopCenter() {
    const Engine::Bounds a = GetArtboard().Bounds();
    // Centred horizontally, so the margin's x has no effect.
    return {a.center.x, a.Max().y - Margin().y};
}

Engine::Vector2 Anchor::TopRight() {
    const Engine::Bounds a = GetArtboard().Bounds();
    const Engine::Vector2 m = Margin();
    return {a.Max().x - m.x, a.Max().y - m.y};
}

Engine::Vector2 Anchor::BottomLeft() {
    const Engine::Bounds a = GetArtboard().Bounds();
    const Engine::Vector2 m = Margin();
    return {a.Min().x + m.x, a.Min().y + m.y};
}

Engine::Vector2 Anchor::BottomCenter() {
    const Engine::Bounds a = GetArtboard().Bounds();
    // As at the top centre, just the vertical margin counts; here it is added, to move up from the
    // lower edge.
    return {a.center.x, a.Min().y + Margin().y};
}

Engine::Vector2 Anchor::BottomRight() {
    const Engine::Bounds a = GetArtboard().Bounds();
    const Engine::Vector2 m = Margin();
    return {a.Max().x - m.x, a.Min().y + m.y};
}

void Anchor::Apply() {
    const Engine::Bounds e = Bounds();
    Engine::Vector2 target, point;
    switch (Alignment) {
        case Alignments::TopLeft:
            target = TopLeft(), point = {e.Min().x, e.Max().y};
            break;
        case Alignments::TopCenter:
            target = TopCenter(), point = {e.center.x, e.Max().y};
            break;
        case Alignments::TopRight:
            target = TopRight(), point = {e.Max().x, e.Max().y};
            break;
        case Alignments::BottomLeft:
            target = BottomLeft(), point = {e.Min().x, e.Min().y};
            break;
        case Alignments::BottomCenter:
            target = BottomCenter(), point = {e.center.x, e.Min().y};
            break;
        case Alignments::BottomRight:
            target = BottomRight(), point = {e.Max().x, e.Min().y};
            break;
        // A number outside the declared alignments leaves the object where it is.
        default:
            return;
    }
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 position = transform->Position();
    // Shifts by the gap between target and point, so the pivot's place in the box does not matter:
    // target x 20 and point x 5 move the object by 15. Depth is kept.
    transform->SetPosition(
        Engine::Vector3(position.x + target.x - point.x, position.y + target.y - point.y, position.z));
}

void Anchor::Reset() {
    // A fresh instance supplies the defaults declared in the header.
    const Anchor initial;
    ArtboardElement::Reset();
    Alignment = initial.Alignment;
    IsDeviceSpecific = initial.IsDeviceSpecific;
    MarginInPointsKindle = MarginInPointsPad = MarginInPointsPhone = Engine::Vector2::Zero();
}

} // namespace PelkLayout
