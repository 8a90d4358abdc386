#pragma once

#include "src/mesh/MeshAnimationFrame.h"
#include "src/mesh/MeshAnimationLayer.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkMesh {

// An authored frame-by-frame vector animation: frames by layers of shared meshes, each frame's clips, a
// frame rate and a version string that animators compare to know when to rebuild their layer children.
class MeshAnimation : public Engine::SettingsAsset {
public:
    Engine::Vector2 AnchorPoint() const { return m_AnchorPoint; }
    void SetAnchorPoint(const Engine::Vector2& point) { m_AnchorPoint = point; }
    Engine::Vector2 ContentSize() const { return m_ContentSize; }
    void SetContentSize(const Engine::Vector2& size) { m_ContentSize = size; }
    int FramesPerSecond() const { return m_FramesPerSecond; }
    void SetFramesPerSecond(int framesPerSecond) { m_FramesPerSecond = framesPerSecond; }
    int PixelsPerMeter() const { return m_PixelsPerMeter; }
    void SetPixelsPerMeter(int pixelsPerMeter) { m_PixelsPerMeter = pixelsPerMeter; }
    const std::optional<std::string>& Version() const { return m_Version; }
    void SetVersion(std::optional<std::string> version);

    const std::vector<MeshAnimationFrame>& Frames() const { return m_Frames; }
    // Another array than the stored one (passing Frames() itself is the same array) clears the version.
    void SetFrames(const std::vector<MeshAnimationFrame>& frames);
    const std::vector<MeshAnimationLayer>& Layers() const { return m_Layers; }
    void SetLayers(const std::vector<MeshAnimationLayer>& layers);
    int FrameCount() const { return static_cast<int>(m_Frames.size()); }
    int LayerCount() const { return static_cast<int>(m_Layers.size()); }

    // Reading locks the path; writing a locked path throws InvalidOperationException.
    const std::string& AssetBundlePath();
    void SetAssetBundlePath(std::string path);
    bool AssetBundlePathLocked() const { return m_AssetBundlePathLocked; }

    // Frame count / frames per second; 0 when the rate is not positive.
    float Duration() const;
    // 1 / pixels per meter; 0 when that is not positive.
    float MetersPerPixel() const;

    // Null outside the frames (layers).
    const MeshAnimationFrame* GetFrame(int frameIndex) const;
    const MeshAnimationLayer* GetLayer(int layerIndex) const;
    Engine::Asset<Engine::Mesh> GetMesh(int frameIndex, int layerIndex) const;
    static Engine::Asset<Engine::Mesh> GetMesh(const MeshAnimation* animation, int frameIndex, int layerIndex);

    // "<name>_<layers>_<frames>_<milliseconds since 1 January of year 1, local time>".
    void ResetVersion();

private:
    ENGINE_TYPE_ACCESS(MeshAnimation);

    Engine::Vector2 m_AnchorPoint;
    std::string m_AssetBundlePath;
    bool m_AssetBundlePathLocked = false;
    Engine::Vector2 m_ContentSize;
    std::vector<MeshAnimationFrame> m_Frames;
    int m_FramesPerSecond = 30;
    std::vector<MeshAnimationLayer> m_Layers;
    int m_PixelsPerMeter = 100;
    std::optional<std::string> m_Version;
};

} // namespace PelkMesh
