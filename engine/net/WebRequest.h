#pragma once

#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequestResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct WebTransfer;
class WebWorker;
class Url;

// One HTTP(S) request. It is made by the factories, configured, then Send() hands it to the transfer thread;
// from then on it only changes on the main thread, in the frame loop (WebRequestSystem, before Start), where its
// body reaches the download handler, progress is updated, and at the end it becomes done and its completion
// callback runs. A routine waits for it with `co_await request` (it resumes in the frame it is done in).
//
// Every request ends: the timeout (WebRequestSettings::defaultTimeoutSeconds unless set) bounds it, Abort ends it
// at once, and dropping the last handle to a running request aborts its transfer. TLS certificates and host
// names are always verified; only http and https are spoken, redirects included.
//
// Redirects keep the scheme's safety: from https only to https, at most SetMaxRedirects hops, and each hop passes
// the request's redirect check before it is followed; a refused hop ends the request as a connection error
// "Redirect refused" (ErrorDetail says why). A request that sends a body (an upload, any POST) follows no
// redirect: a redirect answer ends it as a protocol error "Upload redirected: HTTP <code> <reason>".
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> Create(std::string url, std::string method = "GET");
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A raw body with its content type ("application/json").
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/json");
    // A GET whose body is decoded into a texture (DownloadHandlerTexture).
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // Form encoding of URL text (a query value): letters, digits and "*-._" stay, a space becomes "+", every other
    // byte "%XX" (upper-case hex).
    static std::string EscapeURL(std::string_view text);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Changes before Send only (refused with a logged error after it). A header name or value holding a line
    // break, or a name holding ':', is refused with a logged error.
    void SetRequestHeader(std::string name, std::string value);
    void SetUploadData(std::string body);
    // The default is a DownloadHandlerBuffer.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    // Seconds for the whole request; zero, negative or not a number means the default.
    void SetTimeout(double seconds);
    // The most body bytes the answer may have; 0 (the default) means no limit. A longer answer, declared or
    // not, ends the request as a connection error "Answer exceeds the size limit" (transport code 63).
    void SetMaxResponseBytes(uint64_t bytes);
    // The most redirects followed; negative (the default) means WebRequestSettings::maxRedirects, 0 none.
    void SetMaxRedirects(int count);
    // Asked for every redirect target (an absolute address) before it is followed; false refuses it. It runs on
    // the transfer thread: it must only read what does not change while the request runs (an allow-list).
    void SetRedirectCheck(std::function<bool(const Engine::Url&)> check);
    void SetOnProgress(Callback callback) { m_OnProgress = std::move(callback); }
    void SetOnComplete(Callback callback) { m_OnComplete = std::move(callback); }

    // Starts the transfer and returns this request (so `co_await request->Send()` reads naturally). A second
    // Send is refused with a logged error.
    std::shared_ptr<WebRequest> Send();
    // Ends a running request at once: done, a connection error "Request aborted"; no callback runs after it.
    void Abort();

    const std::string& Url() const { return m_Url; }
    const std::string& Method() const { return m_Method; }
    bool IsSent() const { return m_Sent; }
    bool IsDone() const { return m_Done; }
    WebRequestResult Result() const { return m_Result; }
    // Empty while running and on success. A connection error reads as what failed ("Cannot connect to destination
    // host", "Request timeout", "Request aborted", ...), a protocol error as "HTTP error <code> <reason>".
    const std::string& Error() const { return m_Error; }
    // The transfer library's own description of a connection error (host and port, never the query).
    const std::string& ErrorDetail() const { return m_ErrorDetail; }
    // The transfer library's result code (0 on success; 7 refused, 28 timeout, 42 aborted).
    int TransportCode() const { return m_TransportCode; }
    bool IsNetworkError() const { return m_Result == WebRequestResult::ConnectionError; }
    bool IsHttpError() const { return m_Result == WebRequestResult::ProtocolError; }
    // 0 until an answer arrived.
    long ResponseCode() const { return m_ResponseCode; }
    // The headers of the final answer in arrival order; lookups ignore case ("" when absent).
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const { return m_ResponseHeaders; }
    std::string GetResponseHeader(std::string_view name) const;
    // 0..1; 1 once done. 0 while the size is not known.
    float UploadProgress() const { return m_UploadProgress; }
    float DownloadProgress() const { return m_DownloadProgress; }
    uint64_t UploadedBytes() const { return m_UploadedBytes; }
    uint64_t DownloadedBytes() const { return m_DownloadedBytes; }

    DownloadHandler* GetDownloadHandler() const { return m_Handler.get(); }
    template <class T> T* GetDownloadHandler() const { return dynamic_cast<T*>(m_Handler.get()); }
    // The body kept by the handler (empty for handlers that keep nothing).
    const std::string& Text() const;

    // The frame loop: takes what the transfer thread produced; true once done.
    bool Pump();

private:
    WebRequest(std::string url, std::string method);
    bool CheckNotSent(const char* what) const;
    void Complete();
    void LogStart() const;
    void LogEnd() const;

    std::string m_Url;
    std::string m_Method;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    std::optional<std::string> m_Body;
    double m_TimeoutSeconds = 0;
    uint64_t m_MaxResponseBytes = 0;
    int m_MaxRedirects = -1;
    std::function<bool(const Engine::Url&)> m_RedirectCheck;
    std::shared_ptr<DownloadHandler> m_Handler;
    Callback m_OnProgress;
    Callback m_OnComplete;

    std::shared_ptr<WebTransfer> m_Transfer;
    std::weak_ptr<WebWorker> m_Worker;
    bool m_Sent = false;
    bool m_Done = false;
    bool m_Refused = false;
    WebRequestResult m_Result = WebRequestResult::InProgress;
    std::string m_Error;
    std::string m_ErrorDetail;
    int m_TransportCode = 0;
    std::string m_RefusedRedirect;
    long m_ResponseCode = 0;
    std::string m_StatusLine;
    std::vector<std::pair<std::string, std::string>> m_ResponseHeaders;
    float m_UploadProgress = 0, m_DownloadProgress = 0;
    uint64_t m_UploadedBytes = 0, m_DownloadedBytes = 0;
};

} // namespace Engine
