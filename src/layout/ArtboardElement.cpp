/*
 * Measures a layout component: its box in world space, the same box in local space, and the height
 * of the artboard above it. The box comes either from the renderers below the object or from the
 * authored Center and Extents. LocalBounds starts from the virtual Bounds, so an override changes
 * both boxes. The artboard is searched for when first needed and then kept in m_Artboard.
 */
#include "src/layout/ArtboardElement.h"

#include "src/layout/Artboard.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/Renderer.h"

#include <optional>

ENGINE_TYPE(PelkLayout::ArtboardElement, "PelkLayout.ArtboardElement") {
    type.Base<PelkLayout::LayoutComponent>()
        .Abstract()
        .Field("Center", &Self::Center)
        .Field("Extents", &Self::Extents)
        .Field("UseRendererBounds", &Self::UseRendererBounds)
        .Field("m_Artboard", &Self::m_Artboard);
}

namespace PelkLayout {

Artboard& ArtboardElement::GetArtboard() {
    // While the kept reference resolves it is returned without looking at the hierarchy, so moving
    // the object under another artboard does not change the answer.
    if (Artboard* cached = m_Artboard.Get()) return *cached;
    for (Engine::Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        if (auto* artboard = t->GetComponent<Artboard>()) {
            m_Artboard = artboard;
            return *artboard;
        }
    }
    throw Engine::InvalidOperationException(Engine::Format("{0} must be a child of Artboard component", ToString()));
}

Engine::Bounds ArtboardElement::RendererBounds() const {
    const Engine::Vector3 position = GetTransform()->Position();
    std::optional<float> minX, maxX, minY, maxY;
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>()) {
        const Engine::Bounds b = renderer->GetBounds();
        Engine::Vector3 lo = b.Min();
        Engine::Vector3 hi = b.Max();
        // A renderer with a zero-size box counts as a single point at its own position, whatever
        // centre that box reports.
        if (b.Size() == Engine::Vector3::Zero()) lo = hi = renderer->GetTransform()->Position();
        minX = minX ? std::min(*minX, lo.x) : lo.x;
        minY = minY ? std::min(*minY, lo.y) : lo.y;
        maxX = maxX ? std::max(*maxX, hi.x) : hi.x;
        maxY = maxY ? std::max(*maxY, hi.y) : hi.y;
    }
    // Without renderers every limit falls back to the object's position, which gives a zero-size
    // box there.
    const float x0 = minX.value_or(position.x), x1 = maxX.value_or(position.x);
    const float y0 = minY.value_or(position.y), y1 = maxY.value_or(position.y);
    // Limits of 2 and 6 on x give centre 4 and size 4. The box is flat, at the object's own depth.
    return Engine::Bounds(Engine::Vector3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, position.z),
                          Engine::Vector3(x1 - x0, y1 - y0, 0.0f));
}

Engine::Bounds ArtboardElement::Bounds() {
    if (UseRendererBounds) return RendererBounds();
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 center = transform->TransformPoint(Engine::Vector3(Center.x, Center.y, 0.0f));
    // Transforming the corner brings the scale in: unrotated, Extents (1, 2) at world scale 3 give
    // an offset of (3, 6) and a size of (6, 12).
    const Engine::Vector3 corner =
        transform->TransformPoint(Engine::Vector3(Center.x + Extents.x, Center.y + Extents.y, 0.0f));
    return Engine::Bounds(center, (corner - center) * 2.0f);
}

Engine::Bounds ArtboardElement::LocalBounds() {
    const Engine::Bounds world = Bounds();
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 center = transform->InverseTransformPoint(world.center);
    const Engine::Vector3 corner = transform->InverseTransformPoint(world.Max());
    return Engine::Bounds(center, (corner - center) * 2.0f);
}

float ArtboardElement::ArtboardHeight() {
    return GetArtboard().Bounds().Size().y;
}

void ArtboardElement::Reset() {
    // A fresh instance supplies the default of the flag. m_Artboard is left as it is.
    const ArtboardElement initial;
    LayoutComponent::Reset();
    Center = Engine::Vector2::Zero();
    Extents = Engine::Vector2::Zero();
    UseRendererBounds = initial.UseRendererBounds;
}

} // namespace PelkLayout
