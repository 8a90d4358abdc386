#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/CustomDraw.h"
#include "engine/render/Renderer.h"

#include <functional>

namespace Engine {

// A renderer that draws itself. Its owner declares a world box; every render of every camera (the frame's
// and on-demand ones, into the screen or a render texture) that does not cull the box calls the draw when
// the back-to-front order reaches the box's centre depth (then SortingOrder, then hierarchy order, as for
// mesh renderers), so what it draws sorts among the scene's meshes. Until a box is declared it is drawn by
// every camera at the depth of its object's position: an owner is called before it has anything to draw.
//
// Subclasses override OnCustomDraw; other owners set a draw handler. The renderer's material is the
// owner's to pass to the draws (SharedMaterial / GetMaterial).
class CustomDrawRenderer : public Renderer {
public:
    using DrawHandler = std::function<void(CustomDrawRenderer&, const CustomDraw&)>;

    CustomDrawRenderer() = default;
    // The clone keeps the box; the handler stays with the original's owner.
    CustomDrawRenderer(const CustomDrawRenderer& other);

    // World space; a box with a not-a-number or infinite value is refused (logged) and the old one kept.
    void SetWorldBounds(const Bounds& bounds);
    // Back to drawn by every camera at the object's position.
    void ClearWorldBounds() { m_HasWorldBounds = false; }
    bool HasWorldBounds() const { return m_HasWorldBounds; }
    // The declared box, else a zero box at the object's position.
    Bounds GetBounds() const override;

    void SetDrawHandler(DrawHandler handler) { m_Handler = std::move(handler); }

    // Called by the camera's draw; runs OnCustomDraw.
    void Draw(const CustomDraw& draw);

    const Mesh* RenderMesh() const override { return nullptr; }
    CustomDrawRenderer* AsCustomDraw() override { return this; }

protected:
    // Calls the draw handler, if any.
    virtual void OnCustomDraw(const CustomDraw& draw);

private:
    ENGINE_TYPE_ACCESS(CustomDrawRenderer);
    Bounds m_WorldBounds;
    bool m_HasWorldBounds = false;
    DrawHandler m_Handler;
};

} // namespace Engine
