#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class Material;
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

// Fades every star in over the last 25 units below the world's maximum altitude, through one material that all
// stars share, and switches their renderers off while they cannot be seen. Made by the first star that arrives.
class StarFader : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(StarFader);

public:
    static constexpr float FadeBand = 25.0f;
    // Below this many units under the maximum altitude the renderers are switched off.
    static constexpr float SwitchOffBand = 28.0f;
    static constexpr float SmoothTime = 0.5f;

    static StarFader* Current();
    // The star's renderer joins the fader (made with a copy of its material when there is none yet); in play only.
    static void AddStar(Engine::MeshRenderer* renderer);
    static void RemoveStar(Engine::MeshRenderer* renderer);

    // The plane's altitude, -100 without a plane.
    virtual float Altitude();
    // The world's maximum altitude, 1000 without a world.
    virtual float MaxAltitude();
    virtual const Engine::Asset<Engine::Material>& SharedMaterial() const { return m_SharedMaterial; }
    virtual Engine::Transform* Transform() { return GetTransform(); }
    virtual void Reset() {}

    // Drops the renderers that are gone, switches the others on or off and remembers it.
    void EnableStars(bool enabled);

    const Engine::Asset<Engine::Material>& Material() const { return m_Material; }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& Stars() const { return m_Stars; }
    float TargetAlpha() const { return m_TargetAlpha; }
    bool AreStarsEnabled() const { return m_AreStarsEnabled; }
    // The alpha of the material's main colour; setting it replaces only the alpha.
    float Alpha() const;
    void SetAlpha(float alpha);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Asset<Engine::Material> m_Material;
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_Stars;
    float m_TargetAlpha = 0.0f;
    bool m_AreStarsEnabled = false;
    float m_AlphaVelocity = 0.0f;
    Engine::Asset<Engine::Material> m_SharedMaterial;
};

} // namespace Aerivo::Terrain
