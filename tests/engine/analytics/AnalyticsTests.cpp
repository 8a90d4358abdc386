/*
 * Checks custom analytics events through the result of the call, what a recorder captures and the
 * line written to the log. Well-formed events must keep their name, values and parameter order;
 * malformed ones must be refused with one error each and leave the recorder empty. A recorder
 * collects only during its own lifetime, so it is created before the events are sent.
 */
#include "EngineTest.h"

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsRecorder.h"

#include <limits>

namespace {

using Engine::Analytics;
using Engine::AnalyticsEvent;
using Engine::AnalyticsRecorder;
using Engine::AnalyticsResult;
using Engine::AnalyticsValue;

class AnalyticsTest : public Support::EngineTest {};

TEST_F(AnalyticsTest, EventsKeepTheirValuesInOrderAndGoToTheLog) {
    AnalyticsRecorder recorder;
    EXPECT_EQ(
        Analytics::CustomEvent("Plane Selected", {{"Name", std::string("JumboJet")}, {"Region", std::string("US")}}),
        AnalyticsResult::Ok);
    EXPECT_EQ(
        Analytics::CustomEvent("Flight Completion",
                               {{"Landed", true}, {"Duration", 12.5f}, {"Active Ratio", 0.1f}, {"Turns", int64_t{3}}}),
        AnalyticsResult::Ok);
    // The parameters may be left out; the event is then recorded with an empty list.
    EXPECT_EQ(Analytics::CustomEvent("App Idle"), AnalyticsResult::Ok);

    ASSERT_EQ(recorder.Events().size(), 3u);
    const AnalyticsEvent& plane = recorder.Events()[0];
    EXPECT_EQ(plane.name, "Plane Selected");
    EXPECT_EQ(plane.parameters,
              (AnalyticsEvent::Parameters{{"Name", std::string("JumboJet")}, {"Region", std::string("US")}}));
    const AnalyticsEvent& flight = recorder.Events()[1];
    ASSERT_EQ(flight.parameters.size(), 4u);
    EXPECT_EQ(flight.parameters[0].first, "Landed") << "the order given, not sorted";
    EXPECT_EQ(flight.parameters[1].second, AnalyticsValue(12.5f));
    EXPECT_EQ(flight.parameters[3].second, AnalyticsValue(int64_t{3}));
    EXPECT_TRUE(recorder.Events()[2].parameters.empty());

    // The log line quotes keys and text values, while booleans and numbers are printed bare.
    EXPECT_EQ(CountLogs(Engine::LogType::Log,
                        "Analytics event \"Plane Selected\" {\"Name\": \"JumboJet\", \"Region\": \"US\"}"),
              1u);
    // 0.1f has to print as 0.1, not with the longer digits it shows once widened to double.
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Analytics event \"Flight Completion\" {\"Landed\": true, \"Duration\": "
                                              "12.5, \"Active Ratio\": 0.1, \"Turns\": 3}"),
              1u);
}

TEST_F(AnalyticsTest, BadEventsAreRefusedAndNothingIsRecorded) {
    AnalyticsRecorder recorder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case breaks a single rule, so a failure names the check that let it through.
    struct Case {
        const char* what;
        std::string name;
        AnalyticsEvent::Parameters parameters;
    } cases[] = {
        {"no name", "", {}},
        {"an empty key", "Tap", {{"", true}}},
        {"a repeated key", "Tap", {{"Name", std::string("a")}, {"Name", std::string("b")}}},
        {"not a number", "Flight Completion", {{"Duration", nan}}},
        {"infinite", "Flight Completion", {{"Duration", std::numeric_limits<float>::infinity()}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Analytics::CustomEvent(c.name, c.parameters), AnalyticsResult::InvalidData) << c.what;
    EXPECT_TRUE(recorder.Events().empty());
    // Five cases, five errors: a refused event is reported once.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "not sent"), 5u);

    // Quotes in texts stay readable in the log line.
    Analytics::CustomEvent("Say \"hi\"", {{"Text", std::string("a\"b")}});
    // Quotes in the event name are printed as they are, while the one inside a parameter value
    // gets a backslash.
    EXPECT_EQ(CountLogs(Engine::LogType::Log, R"(Analytics event "Say "hi"" {"Text": "a\"b"})"), 1u);
    AnalyticsRecorder later;
    Analytics::CustomEvent("Late");
    EXPECT_EQ(later.Events().size(), 1u) << "a recorder sees what is sent while it exists";
    // The first recorder is still alive and holds both the quoted event and "Late"; the second one
    // holds only "Late".
    EXPECT_EQ(recorder.Events().size(), 2u);
}

} // namespace
