/*
 * Sorts the cues of an animation into one list per frame on the first lookup and answers later
 * lookups from that table. The setters only clear a flag, so several changes in a row cost a
 * single rebuild. Limits are applied in the setters, and OnAfterLoad sends the loaded values
 * through them.
 */
#include "src/audio/AudioAnimation.h"

#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkAudio::AudioAnimation, "PelkAudio.AudioAnimation") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_Elements", &Self::m_Elements)
        .Field("m_FrameCount", &Self::m_FrameCount)
        .Field("m_FramesPerSecond", &Self::m_FramesPerSecond);
}

namespace PelkAudio {

void AudioAnimation::SetElements(std::vector<AudioAnimationElement> elements) {
    m_Elements = std::move(elements);
    m_HasElementsAt = false;
}

void AudioAnimation::SetFrameCount(int frameCount) {
    m_FrameCount = std::max(1, frameCount);
    // The per-frame lists follow the frame count, so a longer animation reaches its later cues.
    m_HasElementsAt = false;
}

void AudioAnimation::SetFramesPerSecond(int framesPerSecond) {
    m_FramesPerSecond = std::clamp(framesPerSecond, 1, MaxFramesPerSecond);
}

void AudioAnimation::OnAfterLoad() {
    SetFrameCount(m_FrameCount);
    SetFramesPerSecond(m_FramesPerSecond);
}

std::vector<AudioAnimationElement> AudioAnimation::ElementsAt(int frameIndex) {
    if (m_Elements.empty() || frameIndex < 0 || frameIndex >= m_FrameCount) return {};
    if (!m_HasElementsAt) {
        m_ElementsAt.assign(static_cast<size_t>(m_FrameCount), {});
        // A cue outside the range is skipped here but stays in m_Elements: with 10 frames a cue at
        // frame 12 is silent, and raising the count to 13 brings it in.
        for (const AudioAnimationElement& element : m_Elements)
            if (element.FrameIndex >= 0 && element.FrameIndex < m_FrameCount)
                m_ElementsAt[static_cast<size_t>(element.FrameIndex)].push_back(element);
        m_HasElementsAt = true;
    }
    return m_ElementsAt[static_cast<size_t>(frameIndex)];
}

} // namespace PelkAudio
