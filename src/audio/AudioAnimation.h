#pragma once

#include "src/audio/AudioAnimationElement.h"

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkAudio {

// The audio cues of a frame-by-frame animation, looked up by frame index. FrameCount is at least 1 and
// FramesPerSecond within 1..60 (also when read from a file).
class AudioAnimation : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(AudioAnimation);

public:
    static constexpr int MaxFramesPerSecond = 60;

    const std::vector<AudioAnimationElement>& Elements() const { return m_Elements; }
    void SetElements(std::vector<AudioAnimationElement> elements);
    int FrameCount() const { return m_FrameCount; }
    void SetFrameCount(int frameCount);
    int FramesPerSecond() const { return m_FramesPerSecond; }
    void SetFramesPerSecond(int framesPerSecond);

    // A new list of the cues of the frame, in the order of Elements; empty for a frame without cues or
    // outside 0 .. FrameCount - 1.
    std::vector<AudioAnimationElement> ElementsAt(int frameIndex);

    void OnAfterLoad() override;

private:
    std::vector<AudioAnimationElement> m_Elements;
    // Per frame, built on the first lookup after the cues or the frame count changed.
    std::vector<std::vector<AudioAnimationElement>> m_ElementsAt;
    bool m_HasElementsAt = false;
    int m_FrameCount = 1;
    int m_FramesPerSecond = 30;
};

} // namespace PelkAudio
