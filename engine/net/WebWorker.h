#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

struct WebTransfer;

// The thread that runs every transfer of one engine on a single multi handle. Transfers are handed over with
// Add; an abort flag set on a transfer takes effect at the next Wake (or within a tenth of a second).
class WebWorker {
public:
    WebWorker();
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Add(std::shared_ptr<WebTransfer> transfer);
    void Wake();

private:
    void Run();

    void* m_Multi = nullptr;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<WebTransfer>> m_Incoming;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Engine
