#pragma once

#include "src/layout/LayoutComponent.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Camera.h"

namespace PelkLayout {

// A design rectangle whose top-left corner is the object's position, shown by its own orthographic camera
// so that the whole design height is visible on any screen; wider or narrower screens see more or less of
// its sides.
class Artboard : public LayoutComponent {
public:
    static constexpr const char* InvalidRotationWarning =
        "Invalid auto rotation setting, camera aspect may not be correct.";

    Engine::Color32 BackgroundColor{255, 255, 255, 255};
    bool BackgroundOpaque = true;
    int CameraDepth = -1;
    int Layer = 0;
    bool LockToLayer = true;
    Engine::Vector2 Size{1136.0f, 640.0f};

    float Aspect() const { return Size.x / Size.y; }
    // Artboards live in scenes only here, never as stored templates.
    bool IsTemplateAsset() const { return false; }

    // The cached camera, else the first on this object or an active descendant, else a new child "Camera".
    Engine::Camera* Camera();
    // The design rectangle at the camera's height, as wide as the camera shows (or the design's own width).
    Engine::Bounds CalculateBounds(bool useCameraAspect);
    Engine::Bounds Bounds() { return CalculateBounds(true); }

    void Apply() override;
    void Reset() override;

private:
    ENGINE_TYPE_ACCESS(Artboard);

    // The layer the lock uses: Layer folded into 0..31.
    int LockedLayer() const;

    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace PelkLayout
