/*
 * Runs one web request from configuration to result. Send copies the configuration into a shared
 * WebTransfer and passes it to the WebRequestSystem; the transfer thread fills that object, and
 * Pump takes its state over under the mutex, feeds the download handler and reports progress. When
 * the transfer has finished, Pump calls Complete, which picks the result and runs the completion
 * callback. Abort takes a shorter way: it sets the result at once and merely flags the transfer to
 * stop. m_Sent locks most of the configuration, and m_Done marks the result as final.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebLogText.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/WebWorker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

// Abort stores this code itself, without waiting for the transfer thread to report one.
constexpr int TransportAborted = 42;

// Several codes share one text, so TransportCode() can tell apart failures that Error() does not.
std::string TransportError(int code) {
    switch (code) {
        case 1:
            return "Unsupported protocol";
        case 3:
            return "Malformed URL";
        case 5:
        case 6:
            return "Cannot resolve destination host";
        case 7:
            return "Cannot connect to destination host";
        case 28:
            return "Request timeout";
        case 42:
            return "Request aborted";
        case 47:
            return "Redirect limit exceeded";
        case 35:
        case 58:
        case 59:
        case 66:
        case 80:
        case 83:
            return "Unable to complete SSL connection";
        case 60:
        case 77:
            return "SSL CA certificate error";
        case 18:
        case 52:
        case 55:
        case 56:
            return "Connection closed before the answer was complete";
        case 23:
            return "Could not process the downloaded data";
        case 63:
            return "Answer exceeds the size limit";
        default:
            return "Network error";
    }
}

// The size test comes first because std::equal is given no end for b and would read past a shorter
// one.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// An unknown total (0) gives 0 instead of a division by zero; 50 of 200 gives 0.25, and more bytes
// than announced stay at 1.
float Fraction(uint64_t part, uint64_t total) {
    return total == 0 ? 0.0f : std::clamp(static_cast<float>(double(part) / double(total)), 0.0f, 1.0f);
}

// The reason phrase of "HTTP/1.1 404 Not Found".
std::string Reason(const std::string& statusLine) {
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. A line
    // without a second space, such as "HTTP/2 404", has no reason and gives "".
    const size_t code = statusLine.find(' ');
    if (code == std::string::npos) return {};
    const size_t reason = statusLine.find(' ', code + 1);
    return reason == std::string::npos ? std::string() : statusLine.substr(reason + 1);
}

} // namespace

WebRequest::WebRequest(std::string url, std::string method) : m_Url(std::move(url)), m_Method(std::move(method)) {
    // Complete compares the method with "POST", so "post" has to be stored in upper case.
    std::transform(m_Method.begin(), m_Method.end(), m_Method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

WebRequest::~WebRequest() {
    // Nobody is left to take the result, so a running transfer is told to stop. The worker is
    // woken to notice the flag, not waited for.
    if (m_Transfer && !m_Done) m_Transfer->abort = true;
    if (auto worker = m_Worker.lock()) worker->Wake();
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    // The constructor is private, which rules out make_shared; the shared_ptr is needed because
    // Send calls shared_from_this.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(method)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Create(std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create(std::move(url), "POST");
    request->SetUploadData(std::move(body));
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

std::string WebRequest::EscapeURL(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // The digits are the high and low half of the byte: '&' is 0x26 and becomes "%26". A
            // multi-byte UTF-8 character gives one such group per byte.
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = Get(std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerTexture>());
    return request;
}

// Guards the setters whose values Send has already copied into the transfer. A later change would
// not reach it, and a new download handler would miss the chunks given to the old one.
bool WebRequest::CheckNotSent(const char* what) const {
    if (!m_Sent) return true;
    Log::Error(std::string("WebRequest: ") + what + " cannot change after Send; ignored");
    return false;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!CheckNotSent("a header")) return;
    const bool badName = name.empty() || name.find_first_of(":\r\n \t") != std::string::npos;
    // A line break would let one header smuggle in further header lines. The log message cuts the
    // name at its first line break for the same reason.
    if (badName || value.find_first_of("\r\n") != std::string::npos) {
        Log::Error("WebRequest: the header '" + name.substr(0, name.find_first_of("\r\n")) +
                   (badName ? "' has an invalid name" : "' has a line break in its value") + "; ignored");
        return;
    }
    // Names are unique without regard to case: setting "accept" after "Accept" replaces the value
    // and keeps the first spelling and position.
    auto it =
        std::find_if(m_Headers.begin(), m_Headers.end(), [&](const auto& h) { return EqualsNoCase(h.first, name); });
    if (it != m_Headers.end())
        it->second = std::move(value);
    else
        m_Headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUploadData(std::string body) {
    if (CheckNotSent("the body")) m_Body = std::move(body);
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    if (CheckNotSent("the download handler")) m_Handler = std::move(handler);
}

void WebRequest::SetMaxResponseBytes(uint64_t bytes) {
    if (CheckNotSent("the answer limit")) m_MaxResponseBytes = bytes;
}

void WebRequest::SetMaxRedirects(int count) {
    if (CheckNotSent("the redirect limit")) m_MaxRedirects = count;
}

void WebRequest::SetRedirectCheck(std::function<bool(const Engine::Url&)> check) {
    if (CheckNotSent("the redirect check")) m_RedirectCheck = std::move(check);
}

void WebRequest::SetTimeout(double seconds) {
    // Infinity and NaN are stored as 0 too, which Send reads as "use the default from the
    // settings".
    if (CheckNotSent("the timeout")) m_TimeoutSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    std::shared_ptr<WebRequest> self = shared_from_this();
    if (m_Sent) {
        Log::Error("WebRequest: Send was called twice; the second call is ignored");
        return self;
    }
    // Set before the m_Done test, so a request aborted before Send also counts as sent and its
    // setters are locked.
    m_Sent = true;
    if (m_Done) return self; // aborted before it was sent
    if (!m_Handler) m_Handler = std::make_shared<DownloadHandlerBuffer>();
    WebRequestSystem& system = WebRequestSystem::Get();
    const WebRequestSettings& settings = system.Settings();
    double timeout = m_TimeoutSeconds > 0 ? m_TimeoutSeconds : settings.defaultTimeoutSeconds;
    // Written as !(timeout > 0) so that a NaN from the settings is caught as well; 30 seconds then
    // applies.
    if (!(timeout > 0) || !std::isfinite(timeout)) timeout = 30.0;
    auto transfer = std::make_shared<WebTransfer>();
    transfer->url = m_Url;
    transfer->method = m_Method;
    transfer->hasBody = m_Body.has_value();
    transfer->body = m_Body.value_or(std::string());
    transfer->maxResponseBytes = m_MaxResponseBytes;
    // A negative request value falls back to the settings, and max turns a negative setting into
    // no redirects.
    transfer->maxRedirects = std::max(0, m_MaxRedirects >= 0 ? m_MaxRedirects : settings.maxRedirects);
    transfer->redirectCheck = m_RedirectCheck;
    transfer->caFile = settings.caFile;
    // A handler that asks for it gets its chunks through the sink on the transfer thread; for the
    // others Pump delivers them on the main thread.
    if (m_Handler->ReceivesOnTransferThread()) {
        // The handler outlives the transfer's use of it: the request holds it until done, and a running transfer
        // is only let go of by the transfer thread.
        transfer->sink = [handler = m_Handler](std::string_view chunk) { return handler->ReceiveData(chunk); };
    }
    // 2.5 seconds become 2500 ms. The lower bound keeps a tiny timeout such as 0.0001 from
    // rounding to 0, and the upper bound of one day, 86,400,000 ms, still fits a 32-bit long.
    transfer->timeoutMs = static_cast<long>(std::clamp(std::llround(timeout * 1000.0), 1LL, 24LL * 3600 * 1000));
    // In curl's header syntax "Name;" sends a header with an empty value, while "Name:" with
    // nothing after it would remove the header.
    for (const auto& [name, value] : m_Headers)
        transfer->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    // An Expect header set by the caller wins; the line is added just when there is a body and no
    // such header.
    if (m_Body &&
        std::none_of(m_Headers.begin(), m_Headers.end(), [](const auto& h) { return EqualsNoCase(h.first, "Expect"); }))
        transfer->headerLines.push_back("Expect:"); // no interim answer round trip for large bodies
    // The request keeps its own share, since the local pointer is moved into Start below; Pump,
    // Abort and the destructor reach the transfer through it.
    m_Transfer = transfer;
    LogStart();
    m_Worker = system.Start(self, std::move(transfer));
    return self;
}

// Settles the result without waiting for the transfer thread, which may still be running when this
// returns. Before Send there is no transfer to flag: the request is just marked done, and a later
// Send starts nothing.
void WebRequest::Abort() {
    if (m_Done) return;
    if (m_Transfer) {
        m_Transfer->abort = true;
        if (auto worker = m_Worker.lock()) worker->Wake();
    }
    m_Done = true;
    m_Result = WebRequestResult::ConnectionError;
    m_TransportCode = TransportAborted;
    m_Error = TransportError(TransportAborted);
    m_OnProgress = nullptr;
    m_OnComplete = nullptr;
    LogEnd();
}

// Returns the first match. When a header arrives more than once, the others can be read from
// ResponseHeaders().
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : m_ResponseHeaders)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

const std::string& WebRequest::Text() const {
    // Static, so the returned reference stays valid when there is no handler yet.
    static const std::string empty;
    return m_Handler ? m_Handler->Text() : empty;
}

// What the transfer thread shares is copied or swapped out in one short locked block. The handler
// and the callbacks run after it without the mutex, so slow code in them does not hold up the
// thread.
bool WebRequest::Pump() {
    if (m_Done) return true;
    if (!m_Transfer) return false;
    std::string chunk;
    bool finished = false;
    uint64_t downloadTotal = 0, uploadTotal = 0;
    {
        WebTransfer& t = *m_Transfer;
        std::lock_guard lock(t.mutex);
        // The swap leaves pending empty, so each byte is handed on once.
        chunk.swap(t.pending);
        m_ResponseCode = t.responseCode;
        m_StatusLine = t.statusLine;
        m_ResponseHeaders = t.headers;
        m_DownloadedBytes = t.downloadedBytes;
        m_UploadedBytes = t.uploadedBytes;
        downloadTotal = t.downloadTotal;
        uploadTotal = t.uploadTotal;
        finished = t.finished;
        // The outcome fields are taken over together with the finished flag, not while the
        // transfer is still running.
        if (finished) {
            m_TransportCode = t.transportCode;
            m_ErrorDetail = t.transportDetail;
            m_RefusedRedirect = t.refusedRedirect;
            // A refusal sticks: it may come from the sink or from an earlier Pump, and neither may
            // undo the other.
            m_Refused = m_Refused || t.sinkRefused;
        }
    }
    const float upload = Fraction(m_UploadedBytes, uploadTotal);
    const float download = Fraction(m_DownloadedBytes, downloadTotal);
    // While the total size is unknown the fraction stays 0, so a new chunk counts as movement by
    // itself.
    const bool moved = !chunk.empty() || upload != m_UploadProgress || download != m_DownloadProgress;
    m_UploadProgress = upload;
    m_DownloadProgress = download;
    // After a refusal, chunks that were already on their way are dropped. A handler that throws
    // leaves accepted false and is treated as refusing.
    if (!chunk.empty() && !m_Refused) {
        bool accepted = false;
        try {
            accepted = m_Handler->ReceiveData(chunk);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (!accepted) {
            m_Refused = true;
            m_Transfer->abort = true;
            if (auto worker = m_Worker.lock()) worker->Wake();
        }
    }
    if (moved && m_OnProgress) {
        try {
            m_OnProgress(*this);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (m_Done) return true; // aborted by the callback
    }
    if (!finished) return false; // after a refusal too: the thread lets go of the transfer first
    Complete();
    return true;
}

// The order of the tests decides which cause is reported. A refusal in Pump also aborts the
// transfer, so a transport error may come with it; testing m_Refused first names the handler's
// reason and not the abort. The handler's Finish is reached only when no earlier branch applies.
void WebRequest::Complete() {
    if (m_Refused) {
        m_Result = WebRequestResult::DataProcessingError;
        m_Error = m_Handler->Refusal().empty() ? "Could not process the downloaded data" : m_Handler->Refusal();
        // The detail describes the transport, which is not what failed here.
        m_ErrorDetail.clear();
    } else if (!m_RefusedRedirect.empty()) {
        m_Result = WebRequestResult::ConnectionError;
        m_Error = "Redirect refused";
        m_ErrorDetail = m_RefusedRedirect;
    } else if (m_TransportCode != 0) {
        m_Result = WebRequestResult::ConnectionError;
        m_Error = TransportError(m_TransportCode);
    } else if (m_ResponseCode >= 300 && m_ResponseCode < 400 && (m_Body || m_Method == "POST")) {
        m_Result = WebRequestResult::ProtocolError;
        const std::string reason = Reason(m_StatusLine);
        m_Error = "Upload redirected: HTTP " + std::to_string(m_ResponseCode) + (reason.empty() ? "" : " " + reason);
    } else if (m_ResponseCode >= 400) {
        m_Result = WebRequestResult::ProtocolError;
        const std::string reason = Reason(m_StatusLine);
        m_Error = "HTTP error " + std::to_string(m_ResponseCode) + (reason.empty() ? "" : " " + reason);
    } else {
        std::string problem;
        try {
            // An empty string means success; a text or an exception becomes a data processing
            // error. DownloadHandlerFile relies on Finish being skipped after other errors: its
            // file then stays incomplete and is deleted.
            problem = m_Handler->Finish();
        } catch (...) {
            problem = Log::DescribeException(std::current_exception());
        }
        m_Result = problem.empty() ? WebRequestResult::Success : WebRequestResult::DataProcessingError;
        m_Error = problem;
    }
    // Set before the callback runs, so the callback sees a finished request and an Abort from
    // inside it changes nothing.
    m_Done = true;
    // A request that failed before sending any body bytes keeps its last upload progress, whereas
    // the download progress goes to 1 in every case.
    m_UploadProgress = m_UploadedBytes > 0 || m_Result == WebRequestResult::Success ? 1.0f : m_UploadProgress;
    m_DownloadProgress = 1.0f;
    LogEnd();
    // Moved out of the member so that it is released when this method returns. A callback holding
    // a handle to its own request would otherwise keep that request alive.
    Callback complete = std::move(m_OnComplete);
    m_OnProgress = nullptr;
    if (complete) {
        try {
            complete(*this);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

void WebRequest::LogStart() const {
    const WebRequestSettings& settings = WebRequestSystem::Get().Settings();
    if (!settings.logRequests) return;
    std::string text = "[WebRequest] " + m_Method + " " + WebLogText::Url(m_Url, settings);
    if (settings.logDetails) {
        for (const auto& [name, value] : m_Headers)
            text += "\n" + WebLogText::Header(name, value, settings);
        if (m_Body) text += "\n\n" + *m_Body;
    }
    Log::Info(text);
}

// Abort can get here without a running engine or before a WebRequestSystem exists, so both are
// looked up and the log entry is skipped when either is absent.
void WebRequest::LogEnd() const {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return;
    auto* system = runtime->FindSubsystem<WebRequestSystem>();
    if (!system || !system->Settings().logRequests) return;
    const WebRequestSettings& settings = system->Settings();
    std::string text = "[WebRequest] " + m_Method + " " + WebLogText::Url(m_Url, settings) + " -> ";
    text += m_Result == WebRequestResult::Success
                ? std::to_string(m_ResponseCode) + " (" + std::to_string(m_DownloadedBytes) + " bytes)"
                : m_Error;
    if (settings.logDetails && m_Handler && !m_Handler->Text().empty()) text += "\n\n" + m_Handler->Text();
    Log::Info(text);
}

} // namespace Engine
