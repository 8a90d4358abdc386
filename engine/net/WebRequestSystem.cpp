/*
 * Stands between the frame loop and the transfer thread. Start pairs a request, held weakly, with
 * its transfer and hands the transfer to a worker created on first use. OnInput then pumps each
 * listed request until Pump reports it done. A request that nobody owns any more is dropped and
 * its transfer told to abort.
 */
#include "engine/net/WebRequestSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/WebWorker.h"

namespace Engine {

WebRequestSystem& WebRequestSystem::Get() {
    return Runtime::Current().GetSubsystem<WebRequestSystem>();
}

WebRequestSystem::~WebRequestSystem() {
    for (Entry& entry : m_Running)
        entry.transfer->abort = true;
    m_Worker.reset(); // joins the thread
}

std::shared_ptr<WebWorker> WebRequestSystem::Start(const std::shared_ptr<WebRequest>& request,
                                                   std::shared_ptr<WebTransfer> transfer) {
    if (!m_Worker) m_Worker = std::make_shared<WebWorker>();
    m_Running.push_back({request, transfer});
    m_Worker->Add(std::move(transfer));
    return m_Worker;
}

void WebRequestSystem::OnInput() {
    if (m_Running.empty()) return;
    // Callbacks may send new requests; those join the list behind the ones looked at now.
    std::vector<Entry> running;
    running.swap(m_Running);
    std::vector<Entry> kept;
    bool abandoned = false;
    for (Entry& entry : running) {
        std::shared_ptr<WebRequest> request = entry.request.lock();
        if (!request) {
            entry.transfer->abort = true;
            abandoned = true;
            continue;
        }
        bool done = true;
        try {
            done = request->Pump();
        } catch (...) {
            // done is still true here, so a request whose Pump throws leaves the list instead of
            // throwing again every frame.
            Log::Exception(std::current_exception());
        }
        if (!done) kept.push_back(std::move(entry));
    }
    if (abandoned && m_Worker) m_Worker->Wake();
    // Requests started during the pumping go behind the kept ones, which preserves the order of
    // sending.
    for (Entry& entry : m_Running)
        kept.push_back(std::move(entry));
    m_Running.swap(kept);
}

} // namespace Engine
