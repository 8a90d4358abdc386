/*
 * Implements a marker track: its timing, the rotation of each frame and its version string. The
 * setters for frames and version write only when the value differs. New frames leave the version
 * alone, so ResetVersion must be called separately to get a fresh stamp. Flipped frames take their
 * angle from the skew, others from the rotation.
 */
#include "src/mesh/MarkerAnimation.h"

#include "src/mesh/AnimationVersion.h"
#include "src/mesh/ArrayUtil.h"

#include "engine/core/Format.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkMesh::MarkerAnimation, "PelkMesh.MarkerAnimation") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_Flip", &Self::m_Flip)
        .Field("m_Frames", &Self::m_Frames)
        .Field("m_FramesPerSecond", &Self::m_FramesPerSecond)
        .Field("m_PixelsPerMeter", &Self::m_PixelsPerMeter)
        .Field("m_Version", &Self::m_Version);
}

namespace PelkMesh {

// Skew sums strictly between 90 and 270 count as flipped: (0, 180) rounds to 1, while (180, 180)
// gives 2 and does not.
bool MarkerAnimationFrame::IsFlipped() const {
    if (skew.x == 0.0f && skew.y == 0.0f) return false;
    // Halfway goes to the even integer (the default rounding mode).
    return std::nearbyint((std::fabs(skew.x) + std::fabs(skew.y)) / 180.0f) == 1.0f;
}

Engine::Vector3 MarkerAnimationFrame::GetEulerAngles() const {
    return IsFlipped() ? Engine::Vector3(180.0f, 0.0f, skew.y) : Engine::Vector3(0.0f, 0.0f, rotation);
}

Engine::Quaternion MarkerAnimationFrame::GetRotation() const {
    return Engine::Quaternion::Euler(GetEulerAngles());
}

void MarkerAnimation::SetVersion(std::optional<std::string> version) {
    if (version != m_Version) m_Version = std::move(version);
}

void MarkerAnimation::SetFrames(const std::vector<MarkerAnimationFrame>& frames) {
    if (!Internal::ArrayUtil::Equal(frames, m_Frames)) m_Frames = frames;
}

// 45 frames at 30 per second give 1.5; the check keeps a zero rate out of the division.
float MarkerAnimation::Duration() const {
    if (m_FramesPerSecond <= 0) return 0.0f;
    return static_cast<float>(m_Frames.size()) / static_cast<float>(m_FramesPerSecond);
}

// The default of 100 pixels per meter gives 0.01; a value that is not positive gives 0.
float MarkerAnimation::MetersPerPixel() const {
    return m_PixelsPerMeter > 0 ? 1.0f / static_cast<float>(m_PixelsPerMeter) : 0.0f;
}

MarkerAnimationFrame MarkerAnimation::FrameAt(int index) const {
    if (index < 0 || index >= FrameCount()) return MarkerAnimationFrame{};
    return m_Frames[static_cast<size_t>(index)];
}

void MarkerAnimation::ResetVersion() {
    SetVersion(Engine::Format("{0}_{1}_{2}", Name(), FrameCount(), Internal::AnimationVersion::NowMilliseconds()));
}

} // namespace PelkMesh
