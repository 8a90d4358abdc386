#pragma once

#include <string>

namespace Engine {

// A load or unload that finishes in a later frame. A routine waits for it with `co_await operation` on the
// std::shared_ptr that the call returned; it resumes in the routine phase of the frame it is done in (or of
// the next frame, when it was already done).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_Done; }
    // 0 when started, 1 when done.
    float Progress() const { return m_Progress; }
    // Empty when it succeeded (or has not finished).
    const std::string& Error() const { return m_Error; }

    // Used by the loaders.
    void SetProgress(float progress) { m_Progress = progress; }
    void Complete(std::string error = {}) {
        m_Error = std::move(error);
        m_Progress = 1.0f;
        m_Done = true;
    }

private:
    bool m_Done = false;
    float m_Progress = 0.0f;
    std::string m_Error;
};

} // namespace Engine
