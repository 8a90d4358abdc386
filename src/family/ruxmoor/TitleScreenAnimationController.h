#pragma once

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Ruxmoor::TitleScreen {

// Plays the title's intro from frame 0 when it starts (and on every reaction), then the idle once the intro
// has stopped.
class TitleScreenAnimationController : public Engine::Behaviour {
public:
    void Play_React();
    void Play_Idle();

    void SetAnimators(PelkMesh::MeshAnimatorMultiplexer* multiplexer, PelkMesh::MeshAnimator* intro,
                      PelkMesh::MeshAnimator* idle);

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(TitleScreenAnimationController);

    void StartIntro();
    Engine::Routine Coroutine_Play_Intro();

    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    Engine::Ref<PelkMesh::MeshAnimator> m_Animator_Intro;
    Engine::Ref<PelkMesh::MeshAnimator> m_Animator_Idle;
};

} // namespace Ruxmoor::TitleScreen
