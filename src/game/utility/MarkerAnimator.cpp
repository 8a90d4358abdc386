/*
 * Writes a marker frame's position, turn and scale to the animated transform when the mesh
 * animator reports a play, jump or stop. Apply picks the frame, then writes the enabled channels
 * between the two calls to the shiftables. With m_Lerp on, the position is only stored as a
 * target, which Update approaches a little per frame, while rotation and scale still change at
 * once.
 */
#include "src/game/utility/MarkerAnimator.h"

#include "src/game/flying/IShiftable.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Utility::MarkerAnimator, "Aerivo.Utility.MarkerAnimator") {
    type.Base<Engine::Behaviour>()
        .Field("m_MarkerAnimation", &Self::m_MarkerAnimation)
        .Field("m_AnimatedTransform", &Self::m_AnimatedTransform)
        .Field("m_Position", &Self::m_Position)
        .Field("m_PositionOffset", &Self::m_PositionOffset)
        .Field("m_Rotation", &Self::m_Rotation)
        .Field("m_Scale", &Self::m_Scale)
        .Field("m_Lerp", &Self::m_Lerp);
}

namespace Aerivo::Utility {

Engine::Transform* MarkerAnimator::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

int MarkerAnimator::FrameIndex(int trackFrames, int animatorFrames, int currentIndex, float progress) {
    if (trackFrames <= 0) return -1;
    // Equal counts pair the frames one to one, so the animator's index is used as it is, without
    // rounding through progress.
    if (trackFrames == animatorFrames) return currentIndex;
    // Nearest frame, halves to the even one.
    const int index = static_cast<int>(std::nearbyint(progress * static_cast<float>(trackFrames - 1)));
    // Holds a progress outside 0 to 1 at the end frames. With 5 track frames, 0.6 gives 2.4 and so
    // frame 2, while 1.2 gives 4.8, which rounds to 5 and is held at 4.
    return std::clamp(index, 0, trackFrames - 1);
}

void MarkerAnimator::Apply(PelkMesh::MeshAnimator* animator) {
    // Without a track, frames or a transform to move there is nothing to follow.
    if (!animator || !m_MarkerAnimation || !m_AnimatedTransform) return;
    const int i = FrameIndex(m_MarkerAnimation->FrameCount(), animator->LastIndex() + 1, animator->CurrentIndex(),
                             animator->Progress());
    // Still needed after FrameIndex, which returns -1 for an empty track and passes the animator's
    // index through unclamped when the counts match.
    if (i < 0 || i >= m_MarkerAnimation->FrameCount()) return;
    const PelkMesh::MarkerAnimationFrame frame = m_MarkerAnimation->Frames()[static_cast<size_t>(i)];
    // Gathered once, so the objects told before the move are the same ones told after it.
    const std::vector<Flying::IShiftable*> shiftables =
        m_AnimatedTransform->GetGameObject()->GetComponentsInChildren<Flying::IShiftable>();
    for (Flying::IShiftable* shiftable : shiftables)
        shiftable->PreShift();
    if (m_Position) {
        const Engine::Vector3 p = Engine::Vector3(frame.Position.x, frame.Position.y, 0.0f) + m_PositionOffset;
        if (m_Lerp)
            m_LerpPosition = p;
        else
            m_AnimatedTransform->SetLocalPosition(p);
    }
    if (m_Rotation) m_AnimatedTransform->SetLocalEulerAngles({0.0f, 0.0f, frame.Rotation});
    if (m_Scale) m_AnimatedTransform->SetLocalScale({frame.Scale.x, frame.Scale.y, 1.0f});
    for (Flying::IShiftable* shiftable : shiftables)
        shiftable->PostShift();
}

void MarkerAnimator::Update() {
    if (!m_Lerp || !m_AnimatedTransform) return;
    // Covers a share of the remaining distance: at 60 frames a second 14/60, about 23 percent per
    // frame. The clamp keeps a frame longer than 1/14 second from overshooting the target.
    m_AnimatedTransform->SetLocalPosition(
        Engine::Vector3::Lerp(m_AnimatedTransform->LocalPosition(), m_LerpPosition,
                              Engine::Mathf::Clamp01(14.0f * Engine::Time::DeltaTime())));
}

} // namespace Aerivo::Utility
