#include "engine/host/HeadlessHost.h"

#include "engine/core/Time.h"

#include <cstdio>

namespace Engine {

HeadlessHost::HeadlessHost(double frameDelta) : m_Runtime(std::make_unique<Runtime>()), m_FrameDelta(frameDelta) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Step(int frames) {
    for (int i = 0; i < frames && !m_Runtime->QuitRequested(); ++i)
        StepWithDelta(m_FrameDelta);
}

void HeadlessHost::StepWithDelta(double seconds) {
    m_Runtime->Frame(seconds);
    ++m_FramesRun;
}

void HeadlessHost::Shutdown() {
    if (!m_Runtime->QuitRequested()) m_Runtime->Quit();
}

std::string HeadlessHost::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line, "frames=%lld time=%.3fs realtime=%.3fs objects=%zu routines=%zu",
                  static_cast<long long>(m_FramesRun), m_Runtime->GetClock().time, m_Runtime->GetClock().realtime,
                  m_Runtime->GameObjectCount(), m_Runtime->Routines().RunningCount());
    return line;
}

} // namespace Engine
