#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/net/WebRequestSettings.h"

#include <memory>
#include <vector>

namespace Engine {

class WebRequest;
class WebWorker;
struct WebTransfer;

// The engine's web requests: the transfer thread (started with the first request, stopped with the engine) and
// the running requests, which it brings up to date at the start of every frame (OnInput), so that a routine
// waiting for one resumes in the frame it finished in.
class WebRequestSystem final : public EngineSubsystem {
public:
    static WebRequestSystem& Get();
    ~WebRequestSystem() override;

    const WebRequestSettings& Settings() const { return m_Settings; }
    void SetSettings(WebRequestSettings settings) { m_Settings = std::move(settings); }
    size_t RunningCount() const { return m_Running.size(); }

    // Used by WebRequest::Send.
    std::shared_ptr<WebWorker> Start(const std::shared_ptr<WebRequest>& request, std::shared_ptr<WebTransfer> transfer);

    void OnInput() override;

private:
    struct Entry {
        std::weak_ptr<WebRequest> request;
        std::shared_ptr<WebTransfer> transfer;
    };

    WebRequestSettings m_Settings;
    std::shared_ptr<WebWorker> m_Worker;
    std::vector<Entry> m_Running;
};

} // namespace Engine
