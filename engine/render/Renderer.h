#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MotionVectorGenerationMode.h"
#include "engine/render/ReflectionProbeUsage.h"
#include "engine/render/ShadowCastingMode.h"

#include <cstdint>

namespace Engine {

class CustomDrawRenderer;
class Mesh;
class Texture;

// Something a camera draws: a mesh with a material at its object's transform. Cameras draw renderers
// back to front by camera-space depth, then by sorting order (higher on top), then in hierarchy order.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    const Asset<Material>& SharedMaterial() const { return m_SharedMaterial; }
    void SetSharedMaterial(Asset<Material> material);
    // This renderer's own copy of the shared material, made on first use (from the default material when
    // none is set).
    const Asset<Material>& GetMaterial();
    void SetMaterial(Asset<Material> material) { SetSharedMaterial(std::move(material)); }

    // Overrides of the material's values for this renderer only; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_PropertyBlock; }
    bool HasPropertyBlock() const { return !m_PropertyBlock.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return m_PropertyBlock; }

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Lighting settings, stored and copied for the code that sets and reads them; they change no pixel here.
    ShadowCastingMode ShadowCasting() const { return m_CastShadows; }
    void SetShadowCasting(ShadowCastingMode mode) { m_CastShadows = mode; }
    bool ReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    ReflectionProbeUsage ReflectionProbes() const { return m_ReflectionProbeUsage; }
    void SetReflectionProbes(ReflectionProbeUsage usage) { m_ReflectionProbeUsage = usage; }
    LightProbeUsage LightProbes() const { return m_LightProbeUsage; }
    void SetLightProbes(LightProbeUsage usage) { m_LightProbeUsage = usage; }
    MotionVectorGenerationMode MotionVectors() const { return m_MotionVectors; }
    void SetMotionVectors(MotionVectorGenerationMode mode) { m_MotionVectors = mode; }

    // World-space box around the drawn mesh; a renderer with nothing to draw has a zero box at its position.
    virtual Bounds GetBounds() const;
    // A camera drew it in the last render of a frame (or in a render since).
    bool IsVisible() const { return m_IsVisible; }

    // The mesh to draw now, or null.
    virtual const Mesh* RenderMesh() const = 0;
    // A texture drawn in place of the material's main texture (a sprite's), or null.
    virtual const Texture* RenderTextureOverride() const { return nullptr; }
    // This renderer when it draws itself (CustomDrawRenderer), else null.
    virtual CustomDrawRenderer* AsCustomDraw() { return nullptr; }

private:
    ENGINE_TYPE_ACCESS(Renderer);
    friend class RenderSubsystem;

    void OnEngineEnable() override;
    void OnEngineDisable() override;

    Asset<Material> m_SharedMaterial;
    bool m_OwnsInstance = false;
    MaterialPropertyBlock m_PropertyBlock;
    int m_SortingOrder = 0;
    ShadowCastingMode m_CastShadows = ShadowCastingMode::On;
    bool m_ReceiveShadows = true;
    ReflectionProbeUsage m_ReflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    LightProbeUsage m_LightProbeUsage = LightProbeUsage::BlendProbes;
    MotionVectorGenerationMode m_MotionVectors = MotionVectorGenerationMode::Object;
    bool m_IsVisible = false;
    uint64_t m_DrawnPass = 0;
    bool m_Registered = false; // in the render subsystem's list of enabled renderers
};

} // namespace Engine
