/*
 * Reflects the animation's saved fields and derives its frame interval and its two cached boxes,
 * which stay as they were until a Recalculate method runs after the meshes change.
 */
#include "src/mesh/legacy/MeshAnimationAsset.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkEngine::MeshAnimationAsset, "PelkEngine.MeshAnimationAsset") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_AnchorPoint", &Self::m_AnchorPoint)
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_Bounds", &Self::m_Bounds)
        .Field("m_ContentSize", &Self::m_ContentSize)
        .Field("m_Crop", &Self::m_Crop)
        .Field("m_Duration", &Self::m_Duration)
        .Field("m_Meshes", &Self::m_Meshes);
}

namespace PelkEngine {

float MeshAnimationAsset::Interval() const {
    // Four meshes over 2 seconds give 0.5 each. The empty test prevents a division by zero.
    return m_Meshes.empty() ? 0.0f : m_Duration / static_cast<float>(m_Meshes.size());
}

void MeshAnimationAsset::RecalculateBounds() {
    Engine::Bounds bounds;
    // Null entries add nothing to the box.
    for (const auto& mesh : m_Meshes)
        if (mesh) bounds.Encapsulate(mesh->Bounds());
    m_Bounds = bounds;
}

void MeshAnimationAsset::RecalculateCrop() {
    Engine::Bounds crop;
    for (const auto& mesh : m_Meshes)
        if (mesh) crop.Encapsulate(mesh->Crop());
    m_Crop = crop;
}

} // namespace PelkEngine
