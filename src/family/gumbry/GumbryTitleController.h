#pragma once

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

// Plays the title's intro through the multiplexer, then its loop once the first animator stops. The stop
// callbacks are set only when the component starts, so enabling it again while nothing plays replays the
// intro but never the switch to the loop.
class GumbryTitleController : public Engine::Behaviour {
public:
    // The set multiplexer, else the first one on this object or its active descendants (looked up once).
    PelkMesh::MeshAnimatorMultiplexer* Mux();
    PelkMesh::MeshAnimator* IntroClip() const { return m_IntroClip.Get(); }
    PelkMesh::MeshAnimator* LoopedClip() const { return m_LoopedClip.Get(); }
    void SetClips(PelkMesh::MeshAnimator* intro, PelkMesh::MeshAnimator* looped);
    void SetMux(PelkMesh::MeshAnimatorMultiplexer* mux) { m_Mux = mux; }

    void OnStop(PelkMesh::MeshAnimator* animator);

protected:
    void OnEnable() override;
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(GumbryTitleController);

    // The multiplexer's current animator is there and not playing; logged when the multiplexer is missing.
    bool CurrentIsIdle();

    Engine::Ref<PelkMesh::MeshAnimator> m_IntroClip;
    Engine::Ref<PelkMesh::MeshAnimator> m_LoopedClip;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Mux;
};
