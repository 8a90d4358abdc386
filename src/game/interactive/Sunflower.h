/*
 * Declares the flower's tunable targets and the small state its two fade routines share. The
 * trigger handlers choose which routine runs, and m_ColliderRef decides whose exit counts.
 * ApplyColor links the routines by recording the last tint shown.
 */
#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/RotateTransform.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace Aerivo::Interactive {

// A sunflower that turns its head and fades its light beams up while the plane is inside it, and fades them out
// once it has left.
class Sunflower : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Sunflower);

public:
    // Material property that is both read for the starting colour and overridden on the beams.
    static constexpr const char* TintColor = "_TintColor";
    static constexpr const char* SoundBeams = "Beams";
    // Per-second rates of the fades: up toward 1, down toward 0.
    static constexpr float LightUpRate = 0.5f;
    static constexpr float LightDownRate = 2.0f;

    // Run one fade at a time: both write the same tint, so the trigger handlers stop all routines
    // before starting either.
    Engine::Routine Update_LightUp();
    Engine::Routine Update_LightDown();

    const std::vector<Engine::Ref<Engine::Renderer>>& LightBeams() const { return m_LightBeams; }
    void SetLightBeams(std::vector<Engine::Ref<Engine::Renderer>> beams) { m_LightBeams = std::move(beams); }
    Aerivo::RotateTransform* Rotator() const { return m_Rotator.Get(); }
    void SetRotator(Aerivo::RotateTransform* rotator) { m_Rotator = rotator; }
    float MaxLightBeamsAlpha() const { return m_MaxLightBeamsAlpha; }
    void SetMaxLightBeamsAlpha(float alpha) { m_MaxLightBeamsAlpha = alpha; }
    // Looked up among the children on first use and then kept.
    PelkAudio::AudioSet* Audio();
    Engine::Collider2D* ColliderRef() const { return m_ColliderRef.Get(); }
    const Engine::Color& CurrentColor() const { return m_CurrentColor; }

protected:
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    void SetRotating(bool on);
    void ApplyColor(const Engine::Color& color);

    std::vector<Engine::Ref<Engine::Renderer>> m_LightBeams;
    Engine::Ref<Aerivo::RotateTransform> m_Rotator;
    // Alpha at which the upward fade stops; the last step may pass it slightly.
    float m_MaxLightBeamsAlpha = 0.3f;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    // The collider now lighting the flower, empty when none is.
    Engine::Ref<Engine::Collider2D> m_ColliderRef;
    Engine::Color m_CurrentColor{};
};

} // namespace Aerivo::Interactive
