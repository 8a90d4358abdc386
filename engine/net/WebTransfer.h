#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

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

    std::atomic<bool> abort{false};

    std::mutex mutex;
    std::string pending; // body bytes the main thread has not taken yet
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers;
    long responseCode = 0;
    uint64_t downloadedBytes = 0, downloadTotal = 0, uploadedBytes = 0, uploadTotal = 0;
    bool finished = false;
    bool tooLarge = false; // the answer passed maxResponseBytes
    int transportCode = 0; // the transfer library's result; 0 for success
    std::string transportDetail;
};

} // namespace Engine
