/*
 * Runs the HTTP request layer against a server on the loopback interface, so that good answers,
 * error statuses, stalls and broken transfers can be produced on demand. The fixture registers the
 * routes and starts the server; a test then configures a request, sends it and steps frames until
 * it reports done. The transfer goes on beside the main thread, while completion, progress
 * callbacks and resumed routines are expected on the main thread, so a test that doesn't step sees
 * a request still in progress. Request settings, the running count and the reachability override
 * are reached through engine-wide accessors rather than through the request.
 */
#include "EngineTest.h"
#include "support/LoopbackServer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebLogText.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

using Engine::WebRequest;
using Engine::WebRequestResult;
using testing::HasSubstr;
using testing::Not;

namespace {

class WebRequestTest : public Support::EngineTest {
public:
    // The engine is set up first and the server is started last, once its routes are in place, so
    // no request can meet a half-filled route table.
    void SetUp() override {
        EngineTest::SetUp();
        auto& server = m_Server.Server();
        // A parameter or header that is absent reads as an empty string, so a bare /hello answers
        // "hello  " with two spaces, and ?name=kite without X-Kite answers "hello kite " with one
        // at the end.
        server.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Served", "yes");
            response.set_content("hello " + request.get_param_value("name") + " " + request.get_header_value("X-Kite"),
                                 "text/plain");
        });
        // The answer's own type is fixed to JSON, so the type the client sent is visible only
        // through X-Seen-Type.
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen-Type", request.get_header_value("Content-Type"));
            response.set_content(request.body, "application/json");
        });
        // Carries a body along with the failing status, so that tests can check both the error and
        // the text that came with it.
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        // Holds the answer back long enough for a 0.2 second timeout to strike first, and gives
        // the abort test a request that is still running.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            m_Server.Wait(3000);
            response.set_content("late", "text/plain");
        });
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
            // Declares 100 bytes and delivers 10. The status line and headers do reach the client,
            // so the failure happens in the middle of the body and a response code is already
            // known.
            response.set_content_provider(100, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false; // the connection closes 90 bytes short
            });
        });
        server.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            // Eight pieces, a little apart, so that progress is seen between frames.
            response.set_content_provider(512 * 1024, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The first piece goes out at once and the other
                                              // seven wait, so the client has something to report
                                              // early and then sees the rest spread over several
                                              // frames.
                                              if (offset > 0) m_Server.Wait(20);
                                              const std::string piece(64 * 1024, 'x');
                                              sink.write(piece.data(), piece.size());
                                              return true;
                                          });
        });
        // The body is exactly 8 MiB, the same number as the largest limit in the answer limit
        // table, which makes that row a test of the boundary.
        server.Get("/brackets", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(8 * 1024 * 1024, '['), "application/json"); // a declared length
        });
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            // No declared length: pieces until the client lets go.
            response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                const std::string piece(64 * 1024, '[');
                // Ends on either side: a failed write means the client has gone, and Stopping lets
                // the server shut down without waiting for a stream that has no end of its own.
                return !m_Server.Stopping() && sink.write(piece.data(), piece.size());
            });
        });
        // The bytes are read when the request arrives, not when the route is registered, so a test
        // may fill m_Png after SetUp.
        server.Get("/image.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_Png, "image/png");
        });
        m_Server.Start();
    }

    // Steps frames (with a little real time for the transfer thread) until the request is done; bounded.
    bool StepUntilDone(const std::shared_ptr<WebRequest>& request, int maxFrames = 600) {
        // Done is checked before stepping, so a finished request costs no extra frame. With the
        // default of 600 frames and 5 ms of sleep in each, a request gets at least 3 seconds
        // before the wait gives up.
        for (int i = 0; i < maxFrames && !request->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        // Asked again after the loop so that a request completed by the very last step still
        // counts as done.
        return request->IsDone();
    }

    Support::LoopbackServer m_Server;
    // The encoded image behind /image.png, empty until the texture test assigns it.
    std::string m_Png;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTheAnswerInALaterFrame) {
    auto request = WebRequest::Get(m_Server.Url("/hello?name=kite"));
    request->SetRequestHeader("X-Kite", "red");
    // The header has to be set before this call, because a request refuses header changes once it
    // is sent.
    request->Send();
    EXPECT_FALSE(request->IsDone()); // never inside Send
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    ASSERT_TRUE(StepUntilDone(request));

    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "hello kite red");
    // The server wrote "X-Served"; asking in lower case shows that header lookup ignores case.
    EXPECT_EQ(request->GetResponseHeader("x-served"), "yes");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
    EXPECT_TRUE(request->Error().empty());
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    // A finished request leaves the system's running list even though the test still holds a
    // handle to it.
    EXPECT_EQ(Engine::WebRequestSystem::Get().RunningCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsTheRawBodyWithItsContentType) {
    const std::string body = R"({"platform":"GooglePlay","pelkbiz_sdk_version":5})";
    // No content type is passed, so the JSON type seen by the server below is the default of Post.
    // Send hands the request back, which allows the chained call.
    auto request = WebRequest::Post(m_Server.Url("/echo"), body)->Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->Text(), body);
    EXPECT_EQ(request->GetResponseHeader("X-Seen-Type"), "application/json");
    // The count covers the body alone, without the request line or headers.
    EXPECT_EQ(request->UploadedBytes(), body.size());
    EXPECT_FLOAT_EQ(request->UploadProgress(), 1.0f);
}

// Network errors (no answer) and HTTP errors (an answer with a failing status) are told apart.
TEST_F(WebRequestTest, FailuresTellNetworkErrorsFromHttpErrors) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        WebRequestResult result;
        // Zero when no status line arrived. The truncated row has 200 because its headers came
        // through before the body broke off.
        long responseCode;
        // Stays zero when the transfer itself went well, as for the 404, where only the status is
        // a failure.
        int transportCode;
        const char* error;
    };
    // The rows cover an answer with a failing status, a port where nothing listens, a server
    // slower than the timeout, a body shorter than declared, and a scheme that is turned down
    // without reading the local file it names.
    const Case cases[] = {
        {"404", m_Server.Url("/missing"), 0, WebRequestResult::ProtocolError, 404, 0, "HTTP error 404 Not Found"},
        {"refused", "http://127.0.0.1:" + std::to_string(Support::UnusedPort()) + "/x", 0,
         WebRequestResult::ConnectionError, 0, 7, "Cannot connect to destination host"},
        {"timeout", m_Server.Url("/slow"), 0.2, WebRequestResult::ConnectionError, 0, 28, "Request timeout"},
        {"truncated", m_Server.Url("/truncated"), 0, WebRequestResult::ConnectionError, 200, 18,
         "Connection closed before the answer was complete"},
        {"other scheme", "file:///etc/hostname", 0, WebRequestResult::ConnectionError, 0, 1, "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url);
        request->SetTimeout(c.timeout);
        bool completed = false;
        // The callback fires for failures as well as for successes. It captures a local by
        // reference, which holds because the request is waited for before the local goes out of
        // scope.
        request->SetOnComplete([&](WebRequest&) { completed = true; });
        request->Send();
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_TRUE(completed);
        EXPECT_EQ(request->Result(), c.result);
        // Both flags follow from the result and exclude each other: a connection error sets only
        // the first and a protocol error only the second.
        EXPECT_EQ(request->IsNetworkError(), c.result == WebRequestResult::ConnectionError);
        EXPECT_EQ(request->IsHttpError(), c.result == WebRequestResult::ProtocolError);
        EXPECT_EQ(request->ResponseCode(), c.responseCode);
        EXPECT_EQ(request->TransportCode(), c.transportCode);
        EXPECT_EQ(request->Error(), c.error);
    }
}

// An answer longer than the request's limit ends it whether or not its length is declared; within the limit, or
// without one, the answer is whole.
TEST_F(WebRequestTest, TheAnswerLimitEndsALongerAnswer) {
    struct Case {
        const char* path;
        // In bytes, with 0 meaning no limit, as the /big row relies on.
        uint64_t limit;
        WebRequestResult result;
        size_t bytes; // what the body holds when it succeeded
    };
    // The limit is inclusive: "hello kite " has 6 + 4 + 1 = 11 bytes, so a limit of 11 passes and
    // 10 fails. /brackets fails with its length declared and /endless with none, so the limit
    // can't rest on the declared length alone.
    const Case cases[] = {
        {"/brackets", 16 * 1024, WebRequestResult::ConnectionError, 0},
        {"/endless", 16 * 1024, WebRequestResult::ConnectionError, 0},
        {"/brackets", 8 * 1024 * 1024, WebRequestResult::Success, 8 * 1024 * 1024},
        {"/hello?name=kite", 11, WebRequestResult::Success, 11}, // "hello kite "
        {"/hello?name=kite", 10, WebRequestResult::ConnectionError, 0},
        {"/big", 0, WebRequestResult::Success, 512 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        auto request = WebRequest::Get(m_Server.Url(c.path));
        request->SetMaxResponseBytes(c.limit);
        request->Send();
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_EQ(request->Result(), c.result);
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->Text().size(), c.bytes);
        } else {
            EXPECT_EQ(request->Error(), "Answer exceeds the size limit");
            EXPECT_EQ(request->TransportCode(), 63);
            // How much was kept before the cut depends on how the data arrived, so only the upper
            // bound can be checked.
            EXPECT_LE(request->Text().size(), c.limit);
        }
    }
}

// A protocol error is still a complete answer, so the server's own explanation stays readable
// through Text().
TEST_F(WebRequestTest, AnHttpErrorKeepsItsBody) {
    auto request = WebRequest::Get(m_Server.Url("/missing"))->Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->Text(), "not here");
}

TEST_F(WebRequestTest, TheDefaultTimeoutBoundsEveryRequest) {
    Engine::WebRequestSettings settings;
    // Were -1 taken to mean no timeout, the request would wait for the late answer and succeed;
    // the timeout error below shows that the default stepped in.
    settings.defaultTimeoutSeconds = 0.2;
    Engine::WebRequestSystem::Get().SetSettings(settings);
    auto request = WebRequest::Get(m_Server.Url("/slow"));
    request->SetTimeout(-1); // not a timeout: the default applies
    request->Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->Error(), "Request timeout");
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceWithoutCallbacks) {
    auto request = WebRequest::Get(m_Server.Url("/slow"));
    bool completed = false;
    request->SetOnComplete([&](WebRequest&) { completed = true; });
    request->Send();
    // One frame lets the request get under way, so the abort meets a running request and not one
    // that was only just sent.
    Step();
    request->Abort();
    // Checked with no step in between: the result and the error are set inside Abort itself.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    // A few more frames give a stray completion the chance to be delivered before its absence is
    // checked.
    Step(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Engine::WebRequestSystem::Get().RunningCount(), 0u);

    // Dropping the last handle to a running request aborts it too.
    WebRequest::Get(m_Server.Url("/slow"))->Send();
    EXPECT_EQ(Engine::WebRequestSystem::Get().RunningCount(), 1u);
    Step();
    EXPECT_EQ(Engine::WebRequestSystem::Get().RunningCount(), 0u);
}

class Fetcher : public Engine::Behaviour {
public:
    // The request is taken by value so that the coroutine keeps its own handle while suspended;
    // with a reference, the caller could drop the last handle, and that aborts the request.
    Engine::Routine Fetch(std::shared_ptr<WebRequest> request) {
        co_await request->Send();
        // Runs only after the awaited request has ended, so the frame number and the text are
        // those seen at the moment of resuming.
        m_ResumedFrame = Engine::Time::FrameCount();
        m_TextAtResume = request->Text();
    }
    int64_t m_ResumedFrame = -1;
    std::string m_TextAtResume;
};

TEST_F(WebRequestTest, ARoutineResumesInTheFrameItsRequestCompletesOnTheMainThread) {
    auto* fetcher = Engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
    auto request = WebRequest::Get(m_Server.Url("/hello?name=routine"));
    int64_t completedFrame = -1;
    std::thread::id completedOn;
    // Records the frame and thread of completion, to be compared with what the routine saw when it
    // resumed.
    request->SetOnComplete([&](WebRequest&) {
        completedFrame = Engine::Time::FrameCount();
        completedOn = std::this_thread::get_id();
    });
    // The routine does the sending, so the test doesn't call Send itself; a second call would be
    // logged as an error.
    fetcher->StartRoutine(fetcher->Fetch(request));
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    // Both frame numbers start at -1 and would match if nothing had run; the thread check above
    // and the text check below rule that out.
    EXPECT_EQ(fetcher->m_ResumedFrame, completedFrame);
    EXPECT_EQ(fetcher->m_TextAtResume, "hello routine ");
}

TEST_F(WebRequestTest, ProgressIsReportedOnTheMainThreadAndEndsAtOne) {
    auto request = WebRequest::Get(m_Server.Url("/big"));
    std::vector<float> seen;
    bool otherThread = false;
    const auto main = std::this_thread::get_id();
    // Collects the values in the order they are reported and latches otherThread, so a single call
    // from a wrong thread is enough to fail.
    request->SetOnProgress([&](WebRequest& r) {
        seen.push_back(r.DownloadProgress());
        otherThread |= std::this_thread::get_id() != main;
    });
    request->Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_FALSE(otherThread);
    // The server spaces its eight pieces out over several 5 ms frames, so at least three reports
    // are expected even if some pieces share a frame.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    // A first value below 1 shows that progress was reported during the transfer, not just once at
    // its end.
    EXPECT_LT(seen.front(), 1.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->DownloadedBytes(), 512u * 1024u);
    EXPECT_EQ(request->Text().size(), 512u * 1024u);
}

TEST_F(WebRequestTest, ATextureDownloadIsDecoded) {
    // The sides differ, so swapped dimensions would show, and the marked pixel sits in a corner,
    // so a picture flipped either way would show too.
    Engine::Texture2D image(3, 2);
    image.SetPixel(2, 1, Engine::Color(1, 0, 0, 1));
    const std::vector<uint8_t> png = image.EncodeToPNG();
    // Has to happen before the request is sent, since the route serves whatever m_Png holds at
    // that time.
    m_Png.assign(png.begin(), png.end());

    auto request = WebRequest::GetTexture(m_Server.Url("/image.png"))->Send();
    ASSERT_TRUE(StepUntilDone(request));
    ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    const auto& texture = request->GetDownloadHandler<Engine::DownloadHandlerTexture>()->Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1), Engine::Color(1, 0, 0, 1));

    // A body that is not an image is a data processing error, and no texture.
    auto text = WebRequest::GetTexture(m_Server.Url("/hello"))->Send();
    ASSERT_TRUE(StepUntilDone(text));
    EXPECT_EQ(text->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(text->Error(), "Could not decode the downloaded image");
    EXPECT_FALSE(text->GetDownloadHandler<Engine::DownloadHandlerTexture>()->Texture());
}

// A handler that asks for it gets every byte on the transfer thread as it arrives and none through the frame loop;
// its refusal ends the request as for any handler.
TEST_F(WebRequestTest, AStreamingHandlerReceivesOnTheTransferThread) {
    // Counts bytes, notes whether a chunk ever came in on the main thread, and can refuse once a
    // set amount is passed.
    struct Recorder : Engine::DownloadHandler {
        bool ReceivesOnTransferThread() const override { return true; }
        bool ReceiveData(std::string_view chunk) override {
            onMainThread = onMainThread || std::this_thread::get_id() == mainThread;
            bytes += chunk.size();
            // The text stored here becomes the request's Error() after the refusal, so it is set
            // before returning false.
            if (bytes > refuseAfter) m_Refusal = "enough";
            return bytes <= refuseAfter;
        }
        std::thread::id mainThread = std::this_thread::get_id();
        // Written on the transfer thread and read by the test on the main thread, hence atomic, as
        // is the byte count.
        std::atomic<bool> onMainThread{false};
        std::atomic<size_t> bytes{0};
        // The default accepts any amount. It needs no atomic because it is set before Send and
        // only read afterwards.
        size_t refuseAfter = SIZE_MAX;
    };
    auto whole = std::make_shared<Recorder>();
    auto request = WebRequest::Get(m_Server.Url("/big"));
    request->SetDownloadHandler(whole);
    request->Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(whole->bytes, 512u * 1024);
    EXPECT_EQ(request->DownloadedBytes(), 512u * 1024);
    EXPECT_FALSE(whole->onMainThread);

    auto refusing = std::make_shared<Recorder>();
    // 100 KiB is passed while the second 64 KiB piece arrives, with six more pieces held back by
    // the server, so a working refusal leaves the count well short of the full 512 KiB.
    refusing->refuseAfter = 100 * 1024;
    auto refused = WebRequest::Get(m_Server.Url("/big"));
    refused->SetDownloadHandler(refusing);
    refused->Send();
    ASSERT_TRUE(StepUntilDone(refused));
    EXPECT_EQ(refused->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(refused->Error(), "enough");
    EXPECT_LT(refusing->bytes, 512u * 1024);
}

TEST_F(WebRequestTest, BadUseIsRefusedWithAnError) {
    auto request = WebRequest::Get(m_Server.Url("/hello"));
    // A line break in a value would begin a second header on the wire, and a colon in a name would
    // move the split between name and value. Each is logged as an error and the header is left
    // out.
    request->SetRequestHeader("X-Kite", "a\r\nX-Injected: 1");
    request->SetRequestHeader("Bad:Name", "x");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "WebRequest: the header"), 2u);
    request->Send();
    request->SetRequestHeader("X-Late", "1");
    // The second Send is logged and ignored; the first transfer goes on and completes normally.
    request->Send();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "cannot change after Send"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Send was called twice"), 1u);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->Text(), "hello  "); // neither header reached the server
}

// Requests log nothing unless asked; when asked, the query string and body only with details, tokens redacted.
TEST_F(WebRequestTest, LoggingHidesQueriesBodiesAndTokens) {
    struct Case {
        bool logRequests, logDetails;
        // Fragments that have to appear somewhere in the joined log, and fragments that may not
        // appear at all.
        std::vector<std::string> present, absent;
    };
    // "secret" is both the token in the query and the bearer value, so one absence check covers
    // the URL and the header. "kite" may appear only in the last row, where the query is written
    // out.
    const Case cases[] = {
        {false, false, {}, {"/echo", "secret", "hello"}},
        {true, false, {"[WebRequest] POST http://127.0.0.1", "/echo?...", "-> 200"}, {"secret", "kite", "hello"}},
        {true, true, {"/echo?name=kite&token=[redacted]", "Authorization: [redacted]", "hello"}, {"secret"}},
    };
    for (const Case& c : cases) {
        // Drops the previous row's messages, which would otherwise break this row's absence
        // checks.
        ClearLogs();
        Engine::WebRequestSettings settings;
        settings.logRequests = c.logRequests;
        settings.logDetails = c.logDetails;
        Engine::WebRequestSystem::Get().SetSettings(settings);
        auto request = WebRequest::Post(m_Server.Url("/echo?name=kite&token=secret"), "hello", "text/plain");
        request->SetRequestHeader("Authorization", "Bearer secret");
        request->Send();
        ASSERT_TRUE(StepUntilDone(request));
        std::string all;
        for (const auto& message : Logs())
            all += message.message + "\n";
        for (const std::string& text : c.present)
            EXPECT_THAT(all, HasSubstr(text));
        for (const std::string& text : c.absent)
            EXPECT_THAT(all, Not(HasSubstr(text)));
    }
}

// Needs no engine or server: Url works from the address and the settings passed to it, not from
// those of the request system.
TEST(WebLogTextTest, UrlsDropCredentialsQueriesAndRedactedValues) {
    Engine::WebRequestSettings plain;
    Engine::WebRequestSettings details;
    details.logDetails = true;
    struct Case {
        const char* url;
        // A reference, so both settings objects are declared before the table and outlive it.
        const Engine::WebRequestSettings& settings;
        const char* expected;
    };
    // Without details the whole query shrinks to "..." after its question mark, and an address
    // without a query is left as it is. With details, user info and fragment are dropped, "Token"
    // is matched in any case but keeps its spelling, and a bare flag or an empty part between two
    // ampersands passes through unchanged.
    const Case cases[] = {
        {"https://api.example.test/track/?data=eyJ9", plain, "https://api.example.test/track/?..."},
        {"https://api.example.test/track/?data=eyJ9", details, "https://api.example.test/track/?data=[redacted]"},
        {"https://user:pw@host.test/a?x=1&Token=t#frag", details, "https://host.test/a?x=1&Token=[redacted]"},
        {"https://host.test/plain", plain, "https://host.test/plain"},
        {"https://host.test/a?flag&&b=2", details, "https://host.test/a?flag&&b=2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::WebLogText::Url(c.url, c.settings), c.expected) << c.url;
}

TEST_F(WebRequestTest, ReachabilityFollowsTheOverride) {
    using Engine::NetworkReachability;
    using Engine::Reachability;
    EXPECT_FALSE(Reachability::Override().has_value());
    // Compared with Detect() and not with a fixed value, because the answer depends on the machine
    // running the test.
    EXPECT_EQ(Reachability::Current(), Reachability::Detect());
    for (NetworkReachability value :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Reachability::SetOverride(value);
        EXPECT_EQ(Reachability::Current(), value);
    }
    // An empty optional removes the override, which is different from setting NotReachable: the
    // answer comes from detection again.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Current(), Reachability::Detect());
}

} // namespace
