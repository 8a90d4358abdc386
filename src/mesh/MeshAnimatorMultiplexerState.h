#pragma once

namespace PelkMesh {

// Whether the multiplexer's key tables are built.
enum class MeshAnimatorMultiplexerState { Unknown = 0, Generate = 1, Ready = 2 };

} // namespace PelkMesh
