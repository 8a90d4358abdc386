#pragma once

#include "engine/render/Mesh.h"
#include "src/localization/LocalizedResourceReference.h"

namespace PelkLocalization {

// A localized reference to meshes.
class LocalizedMeshReference : public LocalizedResourceReference<Engine::Mesh> {};

} // namespace PelkLocalization
