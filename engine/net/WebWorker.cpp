/*
 * Runs HTTP transfers with libcurl on one thread. Add queues a transfer under the worker's mutex
 * and wakes the loop in Run, which builds an easy handle with Prepare, drives it through the multi
 * handle and ends it with Finish and then Release. While curl_multi_perform runs, libcurl calls
 * OnHeader, OnBody and OnProgress on that same thread. They write their results into the
 * WebTransfer under its own mutex, and end a transfer early through their return value.
 */
#include "engine/net/WebWorker.h"

#include "engine/net/Url.h"
#include "engine/net/WebTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

// A transfer in progress with the libcurl objects that belong to it. libcurl keeps the address of
// this struct (CURLOPT_PRIVATE) and of its error buffer, so it is held by unique_ptr and must not
// move while the easy handle lives.
struct Active {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<WebTransfer> transfer;
    char error[CURL_ERROR_SIZE] = {};
};

// libcurl's write callback: returning 0 for a non-empty chunk makes libcurl fail the transfer. The
// limit is tested before anything is stored, so with maxResponseBytes 1000 and 900 bytes received,
// a chunk of 200 is refused whole and downloadedBytes stays 900.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    {
        std::lock_guard lock(transfer->mutex);
        if (transfer->maxResponseBytes > 0 && transfer->downloadedBytes + bytes > transfer->maxResponseBytes) {
            transfer->tooLarge = true;
            return 0; // ends the transfer
        }
        // sink is set before the transfer is handed over and not changed after, so it can still be
        // used once the lock is released.
        if (!transfer->sink) {
            transfer->pending.append(data, bytes);
            transfer->downloadedBytes += bytes;
            return bytes;
        }
    }
    // A streaming handler does its work here, off the main thread, and without the lock the main thread polls.
    const bool accepted = transfer->sink(std::string_view(data, bytes));
    std::lock_guard lock(transfer->mutex);
    if (!accepted) {
        transfer->sinkRefused = true;
        return 0;
    }
    transfer->downloadedBytes += bytes;
    return bytes;
}

// A request that sends a body: it follows no redirect.
bool Uploads(const WebTransfer& transfer) {
    return transfer.hasBody || transfer.method == "POST";
}

// Reads the number after the first space: "HTTP/1.1 302 Found" gives 302, as strtol stops at the
// next character that is not a digit. A line without a space, such as the empty one before any
// answer, gives 0.
long StatusOf(const std::string& statusLine) {
    const size_t space = statusLine.find(' ');
    if (space == std::string::npos) return 0;
    return std::strtol(statusLine.c_str() + space + 1, nullptr, 10);
}

// Why the redirect of the answer being received may not be followed ("" when it may): it must be readable, keep
// https once there, and pass the caller's check. An accepted target becomes the address later hops are read from.
std::string RedirectProblem(WebTransfer& transfer, const std::string& location) {
    // A Location may be relative, so it is resolved against the current hop and not the first
    // address: "/b" sent by the second host means a path on the second host.
    const std::optional<Url> current = Url::Parse(transfer.currentUrl);
    const std::optional<Url> target = current ? current->Resolve(location) : std::nullopt;
    if (!target) return "the redirect address cannot be read";
    if (current->IsHttps() && !target->IsHttps())
        return "a redirect from https to " + target->Scheme() + " (" + target->Host() + ")";
    if (!target->IsHttps() && !target->IsHttp()) return "a redirect to " + target->Scheme();
    if (transfer.redirectCheck && !transfer.redirectCheck(*target))
        return "a redirect to a host that is not allowed (" + target->Host() + ")";
    transfer.currentUrl = target->Text();
    return {};
}

// libcurl's header callback, called for one complete line at a time, status lines included. The
// data is not null-terminated, hence the copy with an explicit length.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    // Filled under the lock but judged after it, so that the caller's redirectCheck does not run
    // while the mutex is held.
    std::string location;
    {
        std::lock_guard lock(transfer->mutex);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or an interim 100) replaces the headers of the previous one.
            transfer->statusLine = line;
            transfer->headers.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
            std::string value = line.substr(colon + 1);
            const size_t first = value.find_first_not_of(" \t");
            value = first == std::string::npos ? std::string() : value.substr(first);
            // The status line comes before the headers of its answer, so this is the status of the
            // answer that the header belongs to. 304 is left out below because it reports an
            // unchanged resource and redirects nowhere.
            const long status = StatusOf(transfer->statusLine);
            if (status >= 300 && status < 400 && status != 304 &&
                curl_strequal(line.substr(0, colon).c_str(), "Location"))
                location = value;
            // value is moved only here, after location has taken its copy.
            transfer->headers.emplace_back(line.substr(0, colon), std::move(value));
        }
    }
    // Each hop is checked before the transfer library follows it; a request with a body follows none.
    if (location.empty() || Uploads(*transfer)) return bytes;
    std::string problem = RedirectProblem(*transfer, location);
    if (problem.empty()) return bytes;
    std::lock_guard lock(transfer->mutex);
    transfer->refusedRedirect = std::move(problem);
    return 0; // ends the transfer
}

// libcurl's progress callback, through which an abort reaches a transfer in the middle of
// curl_multi_perform: a nonzero return ends it with CURLE_ABORTED_BY_CALLBACK. A total that
// libcurl does not know is passed as 0, so a reader of downloadTotal must expect 0 while bytes are
// arriving.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
               curl_off_t uploaded) {
    auto* transfer = static_cast<WebTransfer*>(user);
    if (transfer->abort.load()) return 1;
    std::lock_guard lock(transfer->mutex);
    transfer->downloadTotal = static_cast<uint64_t>(std::max<curl_off_t>(downloadTotal, 0));
    transfer->uploadTotal = static_cast<uint64_t>(std::max<curl_off_t>(uploadTotal, 0));
    transfer->uploadedBytes = static_cast<uint64_t>(std::max<curl_off_t>(uploaded, 0));
    (void)downloaded; // counted as the bytes arrive
    return 0;
}

// Sets up the easy handle; nothing is sent until Run adds it to the multi handle. When libcurl
// gives no handle, the result carries a null easy, which Run ends as CURLE_FAILED_INIT. libcurl
// copies the strings passed as options, but not the body, the header list or the error buffer.
std::unique_ptr<Active> Prepare(std::shared_ptr<WebTransfer> transfer) {
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    WebTransfer* t = active->transfer.get();
    CURL* easy = curl_easy_init();
    active->easy = easy;
    if (!easy) return active;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    // Signals concern the whole process, so timeouts on this thread have to work without them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // From https only to https; an upload is never re-sent elsewhere (nor turned into a GET): its redirect is
    // the answer.
    t->currentUrl = t->url;
    const std::optional<Url> origin = Url::Parse(t->url);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, origin && origin->IsHttps() ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, Uploads(*t) ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, t->maxRedirects);
    if (!t->caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, t->caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->timeoutMs);
    // The timeout above covers the whole transfer, redirects included. Without this second one,
    // connecting would still give up at libcurl's default of 300 seconds when timeoutMs is longer.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t->timeoutMs);
    // A declared length over the limit ends the transfer before the body; an undeclared one is cut in OnBody.
    if (t->maxResponseBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxResponseBytes));
    // The two checks complement each other: this one requires a certificate issued by a known
    // authority, the next (with 2) that it was issued for the host being contacted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    // libcurl leaves progress reports off by default; without this OnProgress would not be called
    // and the totals would stay 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    if (t->method == "GET" && !t->hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (t->method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // CURLOPT_CUSTOMREQUEST changes only the method's name, so PUT, DELETE or a GET with a
        // body still send what is set below. POST needs no name, as setting the fields implies it,
        // and without a body it sends an empty one.
        if (t->method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t->method.c_str());
        if (Uploads(*t)) {
            // The body lives in the shared transfer, which outlives the handle.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
            // With an explicit size the body may contain zero bytes; otherwise libcurl would
            // measure it as a C string.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        }
    }
    for (const std::string& line : t->headerLines)
        active->headers = curl_slist_append(active->headers, line.c_str());
    // libcurl only refers to the list, so Active keeps it until Release has cleaned up the handle.
    if (active->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    return active;
}

// Publishes the result of a transfer. finished is set under the same lock as the rest, so a reader
// that sees it under the mutex also sees the status, code and detail. It must run before Release,
// because the status is read from the easy handle.
void Finish(Active& active, int code) {
    long status = 0;
    if (active.easy) curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    WebTransfer& t = *active.transfer;
    std::lock_guard lock(t.mutex);
    // When OnBody cuts an answer, libcurl reports a write error. Replacing it gives the same code
    // as a declared length over the limit.
    if (t.tooLarge) code = CURLE_FILESIZE_EXCEEDED;
    t.responseCode = status;
    t.transportCode = code;
    if (code != CURLE_OK)
        t.transportDetail = active.error[0] ? active.error : curl_easy_strerror(static_cast<CURLcode>(code));
    // A successful end counts as fully sent, even if the last OnProgress reported less.
    if (code == CURLE_OK) t.uploadedBytes = t.uploadTotal;
    t.finished = true;
}

// Keeps the order libcurl asks for: the handle leaves the multi handle before it is cleaned up,
// and the header list goes last because the handle refers to it.
void Release(CURLM* multi, Active& active) {
    if (active.easy) {
        curl_multi_remove_handle(multi, active.easy);
        curl_easy_cleanup(active.easy);
    }
    curl_slist_free_all(active.headers);
    active.easy = nullptr;
    active.headers = nullptr;
}

std::once_flag g_GlobalInit;

} // namespace

WebWorker::WebWorker() {
    // Once per process and before any transfer thread exists.
    std::call_once(g_GlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_Multi = curl_multi_init();
    // Started last, since Run reads m_Multi as soon as it begins.
    m_Thread = std::thread([this] { Run(); });
}

// The order matters: the flag is set before the wake so that Run sees it, and the multi handle is
// cleaned up only after the join, when Run no longer uses it and has released its easy handles.
WebWorker::~WebWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    Wake();
    m_Thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void WebWorker::Add(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(m_Mutex);
        m_Incoming.push_back(std::move(transfer));
    }
    Wake();
}

// curl_multi_wakeup may be called from another thread while the multi handle is in use. If Run is
// not waiting at that moment, its next curl_multi_poll returns at once, so the wake is not lost.
void WebWorker::Wake() {
    if (m_Multi) curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

// Each round takes in new transfers, ends aborted ones, lets libcurl do what it can without
// blocking, collects the finished ones and then waits. The active list belongs to this thread
// alone and needs no lock.
void WebWorker::Run() {
    auto* multi = static_cast<CURLM*>(m_Multi);
    std::vector<std::unique_ptr<Active>> active;
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> incoming;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop) break;
            // The mutex is held just for the swap, so Add does not wait while handles are
            // prepared.
            incoming.swap(m_Incoming);
        }
        for (auto& transfer : incoming) {
            std::unique_ptr<Active> next = Prepare(std::move(transfer));
            if (!next->easy || !multi || curl_multi_add_handle(multi, next->easy) != CURLM_OK) {
                Finish(*next, CURLE_FAILED_INIT);
                Release(multi, *next);
                continue;
            }
            active.push_back(std::move(next));
        }
        for (auto it = active.begin(); it != active.end();) {
            // Ends an aborted transfer directly, without depending on libcurl to call OnProgress
            // for it.
            if ((*it)->transfer->abort.load()) {
                Finish(**it, CURLE_ABORTED_BY_CALLBACK);
                Release(multi, **it);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        if (multi) curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = multi ? curl_multi_info_read(multi, &queued) : nullptr) {
            if (message->msg != CURLMSG_DONE) continue;
            Active* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied now, because the message is no longer valid once Release has removed its
            // handle.
            const int code = message->data.result;
            auto it = std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.get() == done; });
            if (it == active.end()) continue;
            Finish(**it, code);
            Release(multi, **it);
            active.erase(it);
        }
        // Waits until a socket is ready, Wake is called or 100 ms have passed, so an idle worker
        // does not spin.
        if (multi) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Transfers still active at the stop end as aborted, and their handles are gone before the
    // destructor cleans up the multi handle.
    for (auto& a : active) {
        Finish(*a, CURLE_ABORTED_BY_CALLBACK);
        Release(multi, *a);
    }
}

} // namespace Engine
