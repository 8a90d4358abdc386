#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Receives the body of a web request, on the main thread, in the frame loop. The base keeps every byte.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // A handler that answers true receives the body on the transfer thread as it arrives (its work then costs the
    // frame loop nothing); it is not touched on the main thread until the request is done.
    virtual bool ReceivesOnTransferThread() const { return false; }

    // A chunk of the body as it arrives; false stops the request as a data processing error, with Refusal()
    // telling why.
    virtual bool ReceiveData(std::string_view chunk);
    // After the last chunk of an answer with a status below 400: the empty text, or why the data is unusable.
    virtual std::string Finish() { return {}; }
    const std::string& Refusal() const { return m_Refusal; }

    const std::string& Data() const { return m_Data; }
    const std::string& Text() const { return m_Data; }
    uint64_t ReceivedBytes() const { return m_Received; }

protected:
    // Handlers that stream elsewhere keep nothing in memory.
    bool m_Keep = true;
    std::string m_Refusal;

private:
    std::string m_Data;
    uint64_t m_Received = 0;
};

} // namespace Engine
