#pragma once

#include "engine/core/GameObject.h"
#include "src/localization/LocalizedResourceReference.h"

namespace PelkLocalization {

// A localized reference to object templates (their root objects).
class LocalizedPrefabReference : public LocalizedResourceReference<Engine::GameObject> {};

} // namespace PelkLocalization
