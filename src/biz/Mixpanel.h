#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace PelkBiz {
class MixpanelCoroutineRunner;
}

// The HTTP analytics client: one GET to the analytics service's track endpoint per event, no queue, no retries;
// an event that fails is logged as a warning and dropped. Used when there is no native analytics plug-in.
class Mixpanel {
public:
    static constexpr const char* DistinctIdKey = "mixpanel_distinct_id";
    static constexpr const char* TrackPath = "/track/?data={0}";
    // A track answer is one short status; anything longer is a send error.
    static constexpr uint64_t MaxAnswerBytes = 64 * 1024;

    // The analytics project token.
    static inline std::string Token;
    // This device in the analytics service; taken from the stored setting "mixpanel_distinct_id" at the first
    // send when empty (a new random identifier is stored there on the first run).
    static inline std::string DistinctID;
    // Logs each request (its token "[redacted]") and each successful answer.
    static inline bool EnableLogging = false;
    // Added to every event after "distinct_id" and "token".
    static inline PelkBiz::AnalyticsEventInfo SuperProperties;

    // The track address with the placeholder "{0}" for the encoded event: the track host of BizSettings and
    // TrackPath; "" when the host is empty.
    static std::string API_URL_FORMAT();

    static void SendEvent(const std::string& eventName) { SendEvent(eventName, nullptr); }
    // Builds the event and starts its request; it completes in later frames. An event property of the name of
    // a super property replaces its value in place; one named "distinct_id" or "token" is ignored.
    static void SendEvent(const std::string& eventName, const PelkBiz::AnalyticsEventInfo* properties);
    // Base64 of the UTF-8 text.
    static std::string EncodeTo64(const std::string& text);

    // Whether the track answer says the event was refused: "0", blanks around it allowed.
    static bool IsRejection(std::string_view body);

    // The runner, once a send made it.
    static PelkBiz::MixpanelCoroutineRunner* Runner();

private:
    static Engine::Routine SendRoutine(std::string url);
};
