#pragma once

#include "engine/data/BinaryAssetLoader.h"

namespace Engine {

// The loaders of mesh files (".mesh", JSON) and images (".png", ".jpg", ".jpeg"), registered at static
// initialisation.
//
// A mesh file holds one mesh, or several under "meshes", each with a local "id" (default: its position from 1)
// that references name with the file's guid; the first is also the file's own asset:
//   {"meshes": [{"id": 1, "name": "Sail", "vertices": [[0, 0], [0, 1, 0], [1, 0]], "triangles": [0, 1, 2],
//                "colors": ["#FF0000", [0, 1, 0], [0, 0, 1, 0.5]], "uv": [[0, 0], [0, 1], [1, 0]]}]}
// An image's sidecar may set "filterMode" (Point, Bilinear, Trilinear) and "wrapMode" (Repeat, Clamp).
// A material file (".mat", JSON) names its shader and its values by property name, textures by asset reference:
//   {"shader": "Particles/Additive", "colors": {"_Color": [1, 1, 1, 0.5], "_TintColor": "#808080"},
//    "floats": {"_Speed": 2}, "textures": {"_MainTex": {"guid": "...", "id": 0}}}
class RenderAssetTypes {
public:
    static BinaryAssetResult LoadMesh(const BinaryAssetSource& source);
    static BinaryAssetResult LoadImage(const BinaryAssetSource& source);
    static BinaryAssetResult LoadMaterial(const BinaryAssetSource& source);
};

} // namespace Engine
