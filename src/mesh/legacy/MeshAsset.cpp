/*
 * Reflects one mesh frame's saved fields and derives its boxes, the crop from size and anchor
 * alone.
 */
#include "src/mesh/legacy/MeshAsset.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkEngine::MeshAsset, "PelkEngine.MeshAsset") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_AnchorPoint", &Self::m_AnchorPoint)
        .Field("m_ContentSize", &Self::m_ContentSize)
        .Field("m_IsOpaque", &Self::m_IsOpaque)
        .Field("m_Mesh", &Self::m_Mesh);
}

namespace PelkEngine {

Engine::Bounds MeshAsset::Bounds() const {
    return m_Mesh ? m_Mesh->GetBounds() : Engine::Bounds();
}

Engine::Bounds MeshAsset::Crop() const {
    Engine::Bounds crop;
    // The anchor is a fraction of the content size: 100 by 50 with anchor (0.5, 0) spans x -50 to
    // 50 and y 0 to 50.
    crop.SetMinMax({m_ContentSize.x * (0.0f - m_AnchorPoint.x), m_ContentSize.y * (0.0f - m_AnchorPoint.y), 0.0f},
                   {m_ContentSize.x * (1.0f - m_AnchorPoint.x), m_ContentSize.y * (1.0f - m_AnchorPoint.y), 0.0f});
    return crop;
}

} // namespace PelkEngine
