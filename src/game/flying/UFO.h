#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TractorBeam.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/SpeedBuffRelativeDistanceFromObject.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Material;
}

namespace Aerivo::Flying {

// A UFO waiting in the sky. Once the plane is in the area below it, it drifts after the plane, hovering a little
// above it, tips its underside toward it, hums, and holds it with a tractor beam whose buff pulls the plane by its
// distance. Too far from straight below, the beam breaks off (and comes back when the plane is below again);
// leaving the area ends everything.
class UFO : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(UFO);

public:
    static constexpr const char* HumName = "Audio_TractorBeam";

    // The beam, made on first use.
    TractorBeam* GetTractorBeam();

    // Holds the plane and starts the hum.
    void SetTarget(PlaneController* plane);
    // Ends the buff, lets the plane go, hides the beam and stops the hum.
    void ClearTarget();
    // Applies the beam's buff to the held plane once, and hands the applied buff's pull the UFO as its caster.
    void ApplyBuff();
    // Ends the beam's buff when one is applied.
    void RemoveBuff();
    // Turns the UFO's up axis back toward world up.
    void ResetUpUpdate();

    PlaneController* BeamTarget() const { return m_BeamTarget.Get(); }
    bool BuffApplied() const { return m_BuffApplied; }
    Flying::Buffs::IBuff* CurrentBuff() const { return m_CurrentBuff.Get(); }
    Engine::Vector3 PrevUp() const { return m_PrevUp; }

    float FollowEase() const { return m_FollowEase; }
    void SetFollowEase(float ease) { m_FollowEase = ease; }
    void SetTractorBeamMaterial(Engine::Asset<Engine::Material> material) {
        m_TractorBeamMaterial = std::move(material);
    }
    void SetTractorBeamBuff(Engine::Asset<Buffs::SpeedBuffRelativeDistanceFromObject> buff) {
        m_TractorBeamBuff = std::move(buff);
    }
    float TractorBeamBreakOffAngle() const { return m_TractorBeamBreakOffAngle; }
    Engine::Vector3 FlyOverPlaneOffset() const { return m_FlyOverPlaneOffset; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Transform* OwnTransform();
    PelkAudio::AudioSet* Audio();
    void HideBeam();

    float m_FollowEase = 0.1f; // share of the way to the hover point covered per second
    float m_DestroyDistance = 15.0f;
    Engine::Asset<Engine::Material> m_TractorBeamMaterial;
    Engine::Asset<Buffs::SpeedBuffRelativeDistanceFromObject> m_TractorBeamBuff;
    float m_TractorBeamInfluenceRadius = 8.0f;
    float m_TractorBeamBreakOffAngle = 60.0f; // degrees between world up and the plane-to-UFO direction
    Engine::Vector3 m_FlyOverPlaneOffset{0.0f, 2.0f, 0.5f};
    Engine::Ref<TractorBeam> m_TractorBeam;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    bool m_AudioLookedUp = false;
    Engine::Ref<PlaneController> m_BeamTarget;
    Engine::Vector3 m_PrevUp;
    bool m_BuffApplied = false;
    Engine::Ref<Flying::Buffs::IBuff> m_CurrentBuff;
};

} // namespace Aerivo::Flying
