#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine {
class Camera;
class Material;
class Texture;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class RectTransform;
class VertexHelper;

// Something a canvas draws: geometry in its rectangle, computed by OnPopulateMesh when its vertices are
// dirty, then handed to the mesh effects on its object (in component order). The result is kept until
// the next change. Drawn colour = vertex colour x the renderer tint (set by selectables) x the alpha of
// the canvas groups above; the material's values and the main texture apply on top.
class Graphic : public Behaviour {
    ENGINE_TYPE_ACCESS(Graphic);

public:
    Color GetColor() const { return m_Color; }
    void SetColor(const Color& color);
    // The material set, else the canvas default.
    Asset<Material> GetMaterial() const;
    void SetMaterial(Asset<Material> material);
    // The texture drawn with: null draws untextured.
    virtual const Texture* MainTexture() const { return nullptr; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on the object or above it.
    Canvas* GetCanvas() const;
    // Place in its canvas's draw order from the last UI update; -1 when not drawn.
    int Depth() const { return m_Depth; }

    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    bool VerticesDirty() const { return m_VerticesDirty; }
    bool LayoutDirty() const { return m_LayoutDirty; }
    // Populates now (also when clean): OnPopulateMesh, then the mesh effects.
    void Rebuild();
    // Rebuilds when dirty or when the rectangle changed since the last build.
    void RebuildIfNeeded();
    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }

    // The tint that colour transitions set; multiplies the colour when drawn.
    Color CanvasRendererColor() const { return m_RendererColor; }
    void SetCanvasRendererColor(const Color& color) { m_RendererColor = color; }
    // Transitions are immediate: the tint becomes the target (alpha kept unless useAlpha).
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);

    // Whether a screen point hits it: active and enabled, a raycast target, drawn, not below a group that
    // lets raycasts through, and inside its rectangle as seen by the camera (null: screen space).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
    // The rectangle snapped to whole pixels on a pixel-perfect canvas.
    Rect GetPixelAdjustedRect() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // True when what was built no longer holds although nothing was dirtied (a font atlas that moved).
    virtual bool GeometryStale() const { return false; }

    Color m_Color = Color::White();
    Asset<Material> m_Material;
    bool m_RaycastTarget = true;

private:
    friend class UISubsystem;

    Color m_RendererColor = Color::White();
    bool m_VerticesDirty = true;
    bool m_LayoutDirty = true;
    Rect m_BuiltRect;
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
    int m_Depth = -1;
    Ref<Canvas> m_DrawCanvas;
};

} // namespace Engine::UI
