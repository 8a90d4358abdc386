#pragma once

namespace PelkMesh {

// Default: layer children draw with mesh renderers; Canvas: with UI mesh graphics; Auto picks by transform.
enum class MeshAnimatorRenderMode { Auto = 0, Default = 1, Canvas = 2 };

} // namespace PelkMesh
