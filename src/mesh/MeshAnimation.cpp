/*
 * Holds an animation's data and answers lookups by frame and layer. Frames and layers are two
 * views of the meshes that are stored and assigned separately, so replacing one does not update
 * the other. Assigning either clears the version; ResetVersion stamps a new one from the current
 * counts, so it belongs after the last edit. Mesh lookups go through the frames and give null
 * outside the range.
 */
#include "src/mesh/MeshAnimation.h"

#include "src/mesh/AnimationVersion.h"
#include "src/mesh/MeshAnimationAtlas.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimation, "PelkMesh.MeshAnimation") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_AnchorPoint", &Self::m_AnchorPoint)
        .Field("m_AssetBundlePath", &Self::m_AssetBundlePath)
        .Field("m_AssetBundlePathLocked", &Self::m_AssetBundlePathLocked)
        .Field("m_ContentSize", &Self::m_ContentSize)
        .Field("m_Frames", &Self::m_Frames)
        .Field("m_FramesPerSecond", &Self::m_FramesPerSecond)
        .Field("m_Layers", &Self::m_Layers)
        .Field("m_PixelsPerMeter", &Self::m_PixelsPerMeter)
        .Field("m_Version", &Self::m_Version);
}

namespace PelkMesh {

Engine::Asset<Engine::Mesh> MeshAnimationFrame::GetMesh(int layerIndex) const {
    // The range is checked on the signed value, because a negative index cast to size_t would
    // become a huge one.
    if (layerIndex < 0 || layerIndex >= static_cast<int>(m_Meshes.size())) return nullptr;
    return m_Meshes[static_cast<size_t>(layerIndex)];
}

Engine::Asset<Engine::Mesh> MeshAnimationLayer::GetMesh(int frameIndex) const {
    if (frameIndex < 0 || frameIndex >= static_cast<int>(m_Meshes.size())) return nullptr;
    return m_Meshes[static_cast<size_t>(frameIndex)];
}

void MeshAnimation::SetVersion(std::optional<std::string> version) {
    if (version != m_Version) m_Version = std::move(version);
}

void MeshAnimation::SetFrames(const std::vector<MeshAnimationFrame>& frames) {
    // Compares addresses, not contents: an equal copy is still stored and still clears the
    // version.
    if (&frames == &m_Frames) return;
    m_Frames = frames;
    m_Version.reset();
}

void MeshAnimation::SetLayers(const std::vector<MeshAnimationLayer>& layers) {
    if (&layers == &m_Layers) return;
    m_Layers = layers;
    m_Version.reset();
}

const std::string& MeshAnimation::AssetBundlePath() {
    // Not const, because reading sets the lock: a path that has been handed out cannot be replaced
    // afterwards.
    m_AssetBundlePathLocked = true;
    return m_AssetBundlePath;
}

void MeshAnimation::SetAssetBundlePath(std::string path) {
    if (m_AssetBundlePathLocked) throw Engine::InvalidOperationException("AssetBundlePath is locked.");
    // The first write locks as well, so the path can be set once at most.
    m_AssetBundlePathLocked = true;
    m_AssetBundlePath = std::move(path);
}

float MeshAnimation::Duration() const {
    if (m_FramesPerSecond <= 0) return 0.0f;
    // 45 frames at 30 per second last 1.5 seconds.
    return static_cast<float>(m_Frames.size()) / static_cast<float>(m_FramesPerSecond);
}

float MeshAnimation::MetersPerPixel() const {
    return m_PixelsPerMeter > 0 ? 1.0f / static_cast<float>(m_PixelsPerMeter) : 0.0f;
}

const MeshAnimationFrame* MeshAnimation::GetFrame(int frameIndex) const {
    if (frameIndex < 0 || frameIndex >= FrameCount()) return nullptr;
    return &m_Frames[static_cast<size_t>(frameIndex)];
}

const MeshAnimationLayer* MeshAnimation::GetLayer(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) return nullptr;
    return &m_Layers[static_cast<size_t>(layerIndex)];
}

Engine::Asset<Engine::Mesh> MeshAnimation::GetMesh(int frameIndex, int layerIndex) const {
    const MeshAnimationFrame* frame = GetFrame(frameIndex);
    return frame ? frame->GetMesh(layerIndex) : nullptr;
}

Engine::Asset<Engine::Mesh> MeshAnimation::GetMesh(const MeshAnimation* animation, int frameIndex, int layerIndex) {
    return animation ? animation->GetMesh(frameIndex, layerIndex) : nullptr;
}

void MeshAnimation::ResetVersion() {
    // For the name "Walk", 3 layers and 24 frames this gives "Walk_3_24_" and the time, which
    // tells apart versions whose counts are equal.
    SetVersion(Engine::Format("{0}_{1}_{2}_{3}", Name(), LayerCount(), FrameCount(),
                              Internal::AnimationVersion::NowMilliseconds()));
}

} // namespace PelkMesh
