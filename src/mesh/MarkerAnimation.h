#pragma once

#include "src/mesh/MarkerAnimationFlip.h"
#include "src/mesh/MarkerAnimationFrame.h"

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkMesh {

// A per-frame marker track, so another object can follow a point of an animation.
class MarkerAnimation : public Engine::SettingsAsset {
public:
    MarkerAnimationFlip Flip() const { return m_Flip; }
    void SetFlip(MarkerAnimationFlip flip) { m_Flip = flip; }
    int FramesPerSecond() const { return m_FramesPerSecond; }
    void SetFramesPerSecond(int framesPerSecond) { m_FramesPerSecond = framesPerSecond; }
    int PixelsPerMeter() const { return m_PixelsPerMeter; }
    void SetPixelsPerMeter(int pixelsPerMeter) { m_PixelsPerMeter = pixelsPerMeter; }
    const std::optional<std::string>& Version() const { return m_Version; }
    void SetVersion(std::optional<std::string> version);

    const std::vector<MarkerAnimationFrame>& Frames() const { return m_Frames; }
    // Stored unless element-wise equal; the version stays.
    void SetFrames(const std::vector<MarkerAnimationFrame>& frames);
    int FrameCount() const { return static_cast<int>(m_Frames.size()); }

    // Frame count / frames per second; 0 when the rate is not positive.
    float Duration() const;
    float MetersPerPixel() const;
    // A copy of the frame; the all-zero (inactive) frame outside the track.
    MarkerAnimationFrame FrameAt(int index) const;

    // "<name>_<frames>_<milliseconds since 1 January of year 1, local time>".
    void ResetVersion();

private:
    ENGINE_TYPE_ACCESS(MarkerAnimation);

    MarkerAnimationFlip m_Flip = MarkerAnimationFlip::None;
    std::vector<MarkerAnimationFrame> m_Frames;
    int m_FramesPerSecond = 30;
    int m_PixelsPerMeter = 100;
    std::optional<std::string> m_Version;
};

} // namespace PelkMesh
