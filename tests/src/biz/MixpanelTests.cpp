/*
 * Sends analytics events over HTTP to a loopback server and checks the message, the identity and
 * the handling of answers. An event goes from SendEvent through a coroutine runner to the server,
 * whose handler keeps the data value for the test to decode and compare. The token, identity,
 * super properties and logging switch are static state, so tests set what they rely on. The server
 * thread and the test thread share the answer and the received data under one mutex.
 */
#include "BizTest.h"
#include "LoopbackServer.h"

#include "src/biz/Mixpanel.h"
#include "src/biz/MixpanelCoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/Base64.h"

#include <mutex>
#include <optional>
#include <vector>

namespace {

// The analytics service on loopback: GET /track/ answers the status and body set by the test and keeps each
// "data" value as the server decoded it.
class MixpanelTest : public Support::BizTest {
public:
    void SetUp() override {
        BizTest::SetUp();
        // The handler runs on a thread of the server, so it takes the lock before it touches the
        // data and the answer.
        m_Server.Server().Get("/track/", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_Mutex);
            m_Data.push_back(request.get_param_value("data"));
            response.status = m_Status;
            response.set_content(m_Body, "text/plain");
        });
        m_Server.Start();
        // Points the sender at the loopback server. The token is set as well, because an empty one
        // stops an event before it is sent.
        WriteBizSettings(R"("m_TrackHost": ")" + m_Server.Url("") + "\"");
        Mixpanel::Token = "tok-secret";
    }

    // Call this before sending: the handler reads the status and body at the moment the request
    // arrives.
    void Answer(int status, std::string body) {
        std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Body = std::move(body);
    }
    // Returns a copy made under the lock, so the caller can go through it while the server adds
    // more.
    std::vector<std::string> Data() {
        std::lock_guard lock(m_Mutex);
        return m_Data;
    }
    // Sends and steps until the answer is handled.
    void SendAndWait(const std::string& name, const PelkBiz::AnalyticsEventInfo* properties = nullptr) {
        // Comparing with the count before the send keeps earlier events of the same test from
        // ending the wait too soon.
        const size_t before = Data().size();
        Mixpanel::SendEvent(name, properties);
        // Arrival at the server is not enough, since the client still has to handle the answer and
        // may log a warning. The wait therefore also needs the runner to have no routine left. A
        // timeout fails the test but returns from this helper alone.
        ASSERT_TRUE(StepUntil([&] {
            return Data().size() > before && Mixpanel::Runner() && Mixpanel::Runner()->RunningRoutineCount() == 0;
        }));
    }
    // The event message as the service reads it.
    std::string LastMessage() {
        const std::vector<std::string> data = Data();
        if (data.empty()) return "(none)";
        // Data that is not valid Base64 is returned with a note, so a failed comparison prints
        // what arrived.
        return Engine::Base64::Decode(data.back()).value_or("(not Base64: " + data.back() + ")");
    }

    Support::LoopbackServer m_Server;
    std::mutex m_Mutex;
    std::vector<std::string> m_Data;
    int m_Status = 200;
    std::string m_Body = "1";
};

// Accepts the 36 character form with lower case hex digits in groups of 8, 4, 4, 4 and 12. Upper
// case digits and braces are refused.
bool IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The dashes follow from the group lengths: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

TEST_F(MixpanelTest, WithoutATokenNothingIsSent) {
    Mixpanel::Token.clear();
    Mixpanel::SendEvent("App Started");
    Step(5);
    EXPECT_EQ(
        CountLogs(Engine::LogType::Error, "Attempted to send an event without setting the Mixpanel.Token variable."),
        1u);
    // The token is checked before anything else is set up: no runner is created and no identity is
    // stored.
    EXPECT_EQ(Mixpanel::Runner(), nullptr);
    EXPECT_TRUE(Data().empty());
    EXPECT_FALSE(Engine::StoredSettings::HasKey(Mixpanel::DistinctIdKey));
}

TEST_F(MixpanelTest, OneStoredIdentityForEveryEvent) {
    SendAndWait("App Started");
    const std::string id = Engine::StoredSettings::GetString(Mixpanel::DistinctIdKey);
    EXPECT_TRUE(IsGuidText(id)) << id;
    // The first event creates the identity, and the same text must be found in the settings, in
    // memory and in the message.
    EXPECT_EQ(Mixpanel::DistinctID, id);
    EXPECT_NE(LastMessage().find("\"distinct_id\":\"" + id + "\""), std::string::npos) << LastMessage();

    // The next run starts without an identity in memory and takes the stored one.
    Mixpanel::DistinctID.clear();
    SendAndWait("App Started");
    EXPECT_EQ(Mixpanel::DistinctID, id);
    EXPECT_EQ(Engine::StoredSettings::GetString(Mixpanel::DistinctIdKey), id);
    EXPECT_NE(LastMessage().find(id), std::string::npos);

    Engine::GameObject* runner = Mixpanel::Runner()->GetGameObject();
    EXPECT_EQ(runner->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(MixpanelTest, TheServiceReadsTheWholeMessage) {
    Mixpanel::DistinctID = "device-1";
    Mixpanel::SuperProperties = {{"Version", 5}, {"Score", 2.5f}, {"Zone", "super"}};
    // The event repeats a super property and tries to replace the token and the identity. Its Zone
    // must win over the super one, while the two forged values must be dropped.
    const PelkBiz::AnalyticsEventInfo properties{
        {"Zone", "sea"}, {"token", "forged"}, {"distinct_id", "forged"}, {"Note", "~~~???"}};
    // Compared as exact text, so order matters: identity, token, super properties, then the new
    // event properties. Zone keeps the place of the super property but takes the event's value.
    const std::string expected = R"({"event":"Loop","properties":{"distinct_id":"device-1","token":"tok-secret",)"
                                 R"("Version":5,"Score":2.5,"Zone":"sea","Note":"~~~???"}})";
    const std::string encoded = Engine::Base64::Encode(expected);
    // In a query an unescaped '+' is read as a space, which would spoil the Base64. The test
    // proves the escaping only if the encoded text holds such characters, so that is checked
    // first.
    ASSERT_NE(encoded.find('+'), std::string::npos) << "the fixture's Base64 holds a '+'";
    ASSERT_NE(encoded.find('/'), std::string::npos) << "the fixture's Base64 holds a '/'";
    SendAndWait("Loop", &properties);
    EXPECT_EQ(LastMessage(), expected);

    // Without event properties: the identity and the super properties.
    SendAndWait("Tap");
    // Zone is back to its super value, so the previous event did not alter the shared super
    // properties.
    EXPECT_EQ(LastMessage(), R"({"event":"Tap","properties":{"distinct_id":"device-1","token":"tok-secret",)"
                             R"("Version":5,"Score":2.5,"Zone":"super"}})");
}

TEST_F(MixpanelTest, AnswersThatWarn) {
    // A successful status with the body 0 means the event was refused, with surrounding white
    // space ignored but kept in the warning. The body 10 shows that the whole text is compared,
    // not its first character, and an empty body passes. The last case is one byte over the answer
    // limit.
    const struct {
        int status;
        std::string body;
        std::optional<std::string> warning;
    } cases[] = {
        {200, "1", std::nullopt},
        {200, "", std::nullopt},
        {200, "0\n", "Error on mixpanel processing event: 0\n"},
        {200, " 0 ", "Error on mixpanel processing event:  0 "},
        {200, "10", std::nullopt},
        {500, "oops", "Error sending mixpanel event: HTTP error 500 Internal Server Error"},
        {200, std::string(Mixpanel::MaxAnswerBytes + 1, '1'),
         "Error sending mixpanel event: Answer exceeds the size limit"},
    };
    for (const auto& c : cases) {
        Answer(c.status, c.body);
        // Cleared per case so that a warning from the case before is not counted again.
        ClearLogs();
        SendAndWait("Tap");
        const size_t warnings = CountLogs(Engine::LogType::Warning);
        if (c.warning) {
            EXPECT_EQ(warnings, 1u) << c.status << " " << c.body.substr(0, 10);
            EXPECT_EQ(CountLogs(Engine::LogType::Warning, *c.warning), 1u) << *c.warning;
        } else {
            EXPECT_EQ(warnings, 0u) << c.status << " " << c.body.substr(0, 10);
        }
    }
}

TEST_F(MixpanelTest, LoggingShowsNeitherTokenNorAddress) {
    Mixpanel::EnableLogging = true;
    SendAndWait("Tap");
    // The second event fails, so two sends are logged but just one processed answer.
    Answer(404, "");
    SendAndWait("Tap");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Sending mixpanel event: {\"event\":\"Tap\""), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "\"token\":\"[redacted]\""), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Mixpanel processed event: 1"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Error sending mixpanel event: HTTP error 404 Not Found"), 1u);
    // Goes through the whole log, warnings included, since an error text could carry the request
    // address with its path and port.
    for (const Engine::LogMessage& message : Logs()) {
        EXPECT_EQ(message.message.find("tok-secret"), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find("/track/"), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find(std::to_string(m_Server.Port())), std::string::npos) << message.message;
    }
}

TEST_F(MixpanelTest, AnEmptyHostSendsNothing) {
    // Replaces the loopback host written by the set-up, while the token stays set, so the missing
    // host alone stops the event.
    WriteBizSettings(R"("m_TrackHost": "")");
    Mixpanel::SendEvent("Tap");
    // A few steps give a request that was wrongly started the time to show up.
    Step(5);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Error sending mixpanel event: no host"), 1u);
    EXPECT_TRUE(Data().empty());
    EXPECT_EQ(Mixpanel::API_URL_FORMAT(), "");
}

} // namespace
