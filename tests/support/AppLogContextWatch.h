#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Support {

// Notes every message of the project navigator, the reachability and resource checks, the content downloader, its
// instructions and its handles (told by their prefixes) that does not pass the app shell's console-group context
// ("AutoGroupContext-PelkApp"). Made after the engine's log is reset; fixtures expect Missing() to be empty.
class AppLogContextWatch {
public:
    AppLogContextWatch() {
        m_Handler = Engine::Log::AddHandler([this](const Engine::LogMessage& message) {
            static constexpr std::string_view Prefixes[] = {"ProjectNavigator->",
                                                            "ResourceQueryYieldInstruction->",
                                                            "InternetReachabilityYieldInstruction->",
                                                            "ContentDownloader->",
                                                            "DownloadYieldInstruction->",
                                                            "RefreshYieldInstruction->",
                                                            "MockDownloadYieldInstruction->",
                                                            "MockRefreshYieldInstruction->",
                                                            "DownloadAssetBundleReference."};
            bool ours = false;
            for (std::string_view prefix : Prefixes)
                ours |= std::string_view(message.message).substr(0, prefix.size()) == prefix;
            const auto* context = dynamic_cast<const Engine::GameObject*>(message.context);
            if (!ours || (context && context->Name() == "AutoGroupContext-PelkApp")) return;
            std::lock_guard lock(m_Mutex);
            m_Missing.push_back(message.message);
        });
    }
    ~AppLogContextWatch() { Engine::Log::RemoveHandler(m_Handler); }
    AppLogContextWatch(const AppLogContextWatch&) = delete;
    AppLogContextWatch& operator=(const AppLogContextWatch&) = delete;

    std::vector<std::string> Missing() {
        std::lock_guard lock(m_Mutex);
        return m_Missing;
    }

private:
    int m_Handler = 0;
    std::mutex m_Mutex;
    std::vector<std::string> m_Missing;
};

} // namespace Support
