/*
 * Holds the variant in use and a list of variants as asset handles. The two are independent:
 * setting the active variant replaces that handle alone and does not check that the variant is in
 * the list. The class offers no setter for the list, only read access.
 */
#pragma once

#include "src/platform/PlatformVariant.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkPlatform {

// Root component of the "PlatformVariantManager" template: the variant this build serves.
class PlatformVariantManager : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(PlatformVariantManager);

public:
    const Engine::Asset<PlatformVariant>& ActivePlatformVariant() const { return m_ActivePlatformVariant; }
    void SetActivePlatformVariant(Engine::Asset<PlatformVariant> variant) {
        m_ActivePlatformVariant = std::move(variant);
    }
    const std::vector<Engine::Asset<PlatformVariant>>& AllPlatformVariants() const { return m_AllPlatformVariants; }

private:
    Engine::Asset<PlatformVariant> m_ActivePlatformVariant;
    std::vector<Engine::Asset<PlatformVariant>> m_AllPlatformVariants;
};

} // namespace PelkPlatform
