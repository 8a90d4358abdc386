#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Url;

// What a web request shares with the transfer thread. The request fills the first block before handing it
// over and never changes it after; the rest is written by the thread under the mutex and read by the main
// thread in the frame loop.
struct WebTransfer {
    std::string url;
    std::string method;
    std::vector<std::string> headerLines;
    std::string body;
    bool hasBody = false;
    long timeoutMs = 30000;
    uint64_t maxResponseBytes = 0; // 0: no limit
    long maxRedirects = 10;
    std::string caFile; // "" for the system's certificate authorities
    // Called on the transfer thread for every redirect target before it is followed; false refuses it.
    std::function<bool(const Url&)> redirectCheck;
    // When set, takes the body on the transfer thread as it arrives (false refuses the answer) instead of
    // `pending`.
    std::function<bool(std::string_view)> sink;
    std::string currentUrl; // the address of the answer being received (transfer thread only)

    std::atomic<bool> abort{false};

    std::mutex mutex;
    std::string pending; // body bytes the main thread has not taken yet
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers;
    long responseCode = 0;
    uint64_t downloadedBytes = 0, downloadTotal = 0, uploadedBytes = 0, uploadTotal = 0;
    bool finished = false;
    bool tooLarge = false; // the answer passed maxResponseBytes
    bool sinkRefused = false;
    std::string refusedRedirect; // why a redirect was refused ("" when none was)
    int transportCode = 0;       // the transfer library's result; 0 for success
    std::string transportDetail;
};

} // namespace Engine
