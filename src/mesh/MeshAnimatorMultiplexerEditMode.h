#pragma once

namespace PelkMesh {

// What the editor shows while editing: the chosen animator only, or every pose.
enum class MeshAnimatorMultiplexerEditMode { Animator = 0, Everything = 1 };

} // namespace PelkMesh
