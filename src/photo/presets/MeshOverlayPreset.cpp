/*
 * Draws a chosen mesh over the photograph and can derive the photograph's size from that mesh. The
 * stored size is the basis: it gives the ratio, and ratio, mesh size and scale give the cropped
 * size that PhotoWidth and PhotoHeight report. Position and padding are then computed from the
 * reported size.
 */
#include "src/photo/presets/MeshOverlayPreset.h"

#include "src/photo/presets/PhotoOverlay.h"
#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

MeshOverlayPreset::MeshOverlayPreset() : MeshOverlayPreset(PhotoPresetResolution::High) {}

MeshOverlayPreset::MeshOverlayPreset(PhotoPresetResolution resolution)
    : m_PhotoWidth(PhotoPresetResolutionExtensions::GetWidth(resolution)),
      m_PhotoHeight(PhotoPresetResolutionExtensions::GetHeight(resolution)) {}

Engine::Vector3 MeshOverlayPreset::MeshSize() const {
    return Mesh ? Mesh->GetBounds().Size() : Engine::Vector3();
}

float MeshOverlayPreset::MeshSizeToPhotoRatio() const {
    // Must use the stored width: PhotoWidth() calls this method, so asking it here would recurse
    // without end.
    return PhotoOverlay::Ratio(m_PhotoWidth, MeshSize().x);
}

// Without a mesh (or one without width) there are no proportions to follow: the stored size stands.
int MeshOverlayPreset::PhotoWidth() const {
    if (!CropToMesh || MeshSizeToPhotoRatio() == 0.0f) return m_PhotoWidth;
    // For a mesh 2 wide and 1 high, a ratio of 500 and a scale of 1, the size is 1000 by 500. The
    // cast drops any fraction of a pixel.
    return static_cast<int>(MeshSize().x * MeshSizeToPhotoRatio() * MeshScale);
}

int MeshOverlayPreset::PhotoHeight() const {
    if (!CropToMesh || MeshSizeToPhotoRatio() == 0.0f) return m_PhotoHeight;
    return static_cast<int>(MeshSize().y * MeshSizeToPhotoRatio() * MeshScale);
}

Engine::Vector3 MeshOverlayPreset::GetMeshPosition(float scale) const {
    const Engine::Vector3 size = MeshSize();
    // Taken from the width for both axes, so the margins are equal in pixels even on a photograph
    // that is not square.
    const float padding = Padding * static_cast<float>(PhotoWidth());
    return PhotoOverlay::Position(MeshAlignment, PhotoWidth(), PhotoHeight(), size.x, size.y, MeshSizeToPhotoRatio(),
                                  scale, padding, padding);
}

void MeshOverlayPreset::OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) {
    if (!texture) return;
    CheckSize(*texture, m_PhotoWidth, m_PhotoHeight);
    // Either one missing leaves the photograph without the overlay. The check also protects the
    // dereferences below.
    if (!Mesh || !Material) {
        Engine::Log::Error(MissingMeshError);
        return;
    }
    PhotoOverlay::Draw(texture, cameraTransform, *Mesh, *Material, GetMeshPosition(MeshScale),
                       MeshScale * MeshSizeToPhotoRatio());
}

} // namespace PelkPhoto::Presets
