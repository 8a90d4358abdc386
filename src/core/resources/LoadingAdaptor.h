#pragma once

#include "src/core/resources/IResourceReferenceAdaptor.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

// The state shared by the adaptors that load through a routine on the loader.
class LoadingAdaptor : public IResourceReferenceAdaptor {
public:
    std::shared_ptr<Engine::Object> Asset() const override { return m_Asset; }
    std::string Error() const override { return m_Error; }
    bool IsDone() const override { return !m_KeepWaiting; }
    bool KeepWaiting() const override { return m_KeepWaiting; }

protected:
    // Text of a load whose routine was stopped before it finished (its host was destroyed).
    static constexpr const char* StoppedError = "Could not load asset: the load was stopped before it finished.";

    void Begin() {
        m_Asset = nullptr;
        m_Error.clear();
        m_KeepWaiting = true;
    }
    void Succeed(std::shared_ptr<Engine::Object> asset) {
        m_Asset = std::move(asset);
        m_KeepWaiting = false;
    }
    void Fail(std::string error) {
        m_Error = std::move(error);
        m_KeepWaiting = false;
    }

    // Held by a loading routine: a routine frame freed before it finished leaves the load failed, not waiting.
    class StopGuard {
    public:
        explicit StopGuard(std::shared_ptr<LoadingAdaptor> adaptor) : m_Adaptor(std::move(adaptor)) {}
        StopGuard(const StopGuard&) = delete;
        StopGuard& operator=(const StopGuard&) = delete;
        ~StopGuard() {
            if (m_Adaptor->m_KeepWaiting) m_Adaptor->Fail(StoppedError);
        }

    private:
        std::shared_ptr<LoadingAdaptor> m_Adaptor;
    };

private:
    std::shared_ptr<Engine::Object> m_Asset;
    std::string m_Error;
    bool m_KeepWaiting = false;
};

} // namespace PelkCore::Resources
