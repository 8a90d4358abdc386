#pragma once

#include "src/layout/LayoutComponent.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkLayout {

class Artboard;

// A layout component placed relative to the artboard above it.
class ArtboardElement : public LayoutComponent {
public:
    // In local space; used when UseRendererBounds is off.
    Engine::Vector2 Center;
    Engine::Vector2 Extents;
    bool UseRendererBounds = true;

    // The nearest artboard on the parent or an ancestor (never this object); throws InvalidOperationException
    // when there is none.
    Artboard& GetArtboard();
    // World box: the renderers' on this object and its active descendants, or Center and Extents.
    virtual Engine::Bounds Bounds();
    // The same box in this object's local space.
    Engine::Bounds LocalBounds();
    float ArtboardHeight();

    void Reset() override;

private:
    ENGINE_TYPE_ACCESS(ArtboardElement);

    Engine::Bounds RendererBounds() const;

    Engine::Ref<Artboard> m_Artboard;
};

} // namespace PelkLayout
