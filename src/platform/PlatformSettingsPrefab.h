#pragma once

#include "src/platform/Platform.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlatform {

// Marks the root of a settings template; the settings components are its siblings on the same object.
class PlatformSettingsPrefab : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(PlatformSettingsPrefab);

public:
    PelkPlatform::Platform Platform() const { return m_Platform; }
    void SetPlatform(PelkPlatform::Platform platform) { m_Platform = platform; }

private:
    PelkPlatform::Platform m_Platform = PelkPlatform::Platform::Unknown;
};

} // namespace PelkPlatform
