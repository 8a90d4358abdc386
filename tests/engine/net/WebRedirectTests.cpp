/*
 * Sends real requests to two local servers, one plain and one https, to check which redirects are
 * followed and which certificates are accepted. A request starts at a redirecting path and the
 * handlers at the end of the trip count arrivals, so a test sees both what the client reports and
 * whether the target was ever asked. Run() sends a request and steps frames until it is done.
 * Certificate and redirect limits are settings of the engine's request system, which the tests
 * read, change and write back.
 */
#include "EngineTest.h"
#include "support/HttpsLoopbackServer.h"
#include "support/LoopbackServer.h"

#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

using Engine::WebRequest;
using Engine::WebRequestResult;
using testing::HasSubstr;

namespace {

// Real servers on loopback: one plain, one https with a certificate for "localhost" and 127.0.0.1 made by the
// test's own authority. Each serves "/to?where=<address>" as a redirect and "/here" as the end of the trip.
class WebRedirectTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The casts give both pointers the same type, which the braced list needs, as the two
        // servers are of different classes.
        for (Support::LoopbackServer* server :
             {static_cast<Support::LoopbackServer*>(&m_Http), static_cast<Support::LoopbackServer*>(&m_Https)}) {
            server->Server().Get("/to", [](const httplib::Request& request, httplib::Response& response) {
                response.set_redirect(request.get_param_value("where"));
            });
            server->Server().Get("/here", [this](const httplib::Request&, httplib::Response& response) {
                // Both servers add to this one counter from their own threads while the test reads
                // it, hence the atomic.
                ++m_Arrivals;
                response.set_content("here", "text/plain");
            });
            // The code in the query is used twice: as the status of the redirect and as the query
            // of its target. For 307 the answer is a 307 that points to /landing?307.
            server->Server().Post("/upload", [](const httplib::Request& request, httplib::Response& response) {
                response.set_redirect("/landing?" + request.get_param_value("code"),
                                      std::stoi(request.get_param_value("code")));
            });
            server->Server().Get("/landing", [this](const httplib::Request&, httplib::Response& response) {
                ++m_Arrivals;
                response.set_content(R"({"status": 1})", "application/json");
            });
            // Landing answers GET and POST alike, so a client that follows the upload's redirect
            // is counted whichever method it uses.
            server->Server().Post("/landing", [this](const httplib::Request&, httplib::Response& response) {
                ++m_Arrivals;
                response.set_content(R"({"status": 1})", "application/json");
            });
            // Started only after its handlers are in place, so no request can come in while they
            // are being added.
            server->Start();
        }
        TrustTestAuthority(true);
    }

    // Starts from the current settings and changes only the certificate file, so other settings
    // survive. An empty name goes back to the default authorities.
    void TrustTestAuthority(bool trust) {
        Engine::WebRequestSettings settings = Engine::WebRequestSystem::Get().Settings();
        settings.caFile = trust ? m_Https.Authority().CertificateFile() : std::string();
        Engine::WebRequestSystem::Get().SetSettings(settings);
    }

    // Waits for at most 600 rounds of 5 ms, about three seconds plus the time of the frames. If
    // the request is still not done, the test is marked as failed but goes on, and the caller gets
    // the unfinished request. Returning the request lets a caller create, run and keep it in one
    // line.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->Send();
        for (int i = 0; i < 600 && !request->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        EXPECT_TRUE(request->IsDone());
        return request;
    }

    // `server`'s "/to" sending the client on to `where`.
    static std::string Via(const Support::LoopbackServer& server, const std::string& where) {
        // Escaping keeps the target in one piece as the value of "where". Calls can be nested for
        // two hops: the inner address is then escaped twice, and each server decodes one layer.
        return server.Url("/to?where=" + WebRequest::EscapeURL(where));
    }

    Support::LoopbackServer m_Http;
    Support::HttpsLoopbackServer m_Https;
    std::atomic<int> m_Arrivals{0};
};

TEST_F(WebRedirectTest, RedirectsKeepHttpsAndPassTheCallersCheck) {
    const std::string secure = m_Https.Url("/here");
    const std::string plain = m_Http.Url("/here");
    // The detail is part of the expected error text and is compared only for rows that do not
    // arrive.
    struct Case {
        const char* what;
        std::string url;
        bool allowLoopbackOnly;
        bool arrives;
        const char* detail;
    };
    const Case cases[] = {
        {"https to https", Via(m_Https, secure), false, true, ""},
        {"relative, on the same https server", Via(m_Https, "/here"), false, true, ""},
        {"http to http", Via(m_Http, plain), false, true, ""},
        {"http to https", Via(m_Http, secure), false, true, ""},
        {"https to http", Via(m_Https, plain), false, false, "from https to http"},
        {"https to http, two hops", Via(m_Https, Via(m_Https, plain)), false, false, "from https to http"},
        {"to a host the check refuses", Via(m_Http, m_Http.Url("/here", "localhost")), true, false,
         "not allowed (localhost)"},
        {"to a loopback host the check does not hold", Via(m_Http, "http://[::1]:9/here"), true, false,
         "not allowed ([::1])"},
        {"to user information hiding the host", Via(m_Http, "http://127.0.0.1:1@evil.test/here"), true, false,
         "not allowed (evil.test)"},
        {"to a scheme that is not the web", Via(m_Http, "file:///etc/hosts"), false, false, "a redirect to file"},
    };
    for (const Case& c : cases) {
        // The counter is shared by all rows, so each one starts again from zero.
        m_Arrivals = 0;
        auto request = WebRequest::Get(c.url);
        // The check compares the host as text, so only the numeric form passes and "localhost" is
        // refused although it is the same machine. Rows without a check show the built-in rules:
        // https must not fall back to http, and a redirect has to stay on the web.
        if (c.allowLoopbackOnly)
            request->SetRedirectCheck([](const Engine::Url& target) { return target.Host() == "127.0.0.1"; });
        Run(request);
        if (c.arrives) {
            EXPECT_EQ(request->Result(), WebRequestResult::Success) << c.what << ": " << request->Error();
            EXPECT_EQ(request->Text(), "here") << c.what;
            EXPECT_EQ(m_Arrivals, 1) << c.what;
        } else {
            // A refused redirect counts as a failed connection, not as an answer from the server.
            EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << c.what;
            EXPECT_EQ(request->Error(), "Redirect refused") << c.what;
            EXPECT_THAT(request->ErrorDetail(), HasSubstr(c.detail)) << c.what;
            EXPECT_EQ(m_Arrivals, 0) << c.what; // the refused hop is never asked
        }
    }
}

TEST_F(WebRedirectTest, TheRedirectLimitIsASetting) {
    // Two redirects and then the page: the outer address leads to the inner one, which leads to
    // /here.
    const std::string twoHops = Via(m_Http, Via(m_Http, m_Http.Url("/here")));
    Run(WebRequest::Get(twoHops));
    // The default limit lets at least two redirects through.
    EXPECT_EQ(m_Arrivals, 1);

    auto limited = WebRequest::Get(twoHops);
    // The first redirect uses up the limit of 1, so the second ends the request.
    limited->SetMaxRedirects(1);
    Run(limited);
    EXPECT_EQ(limited->Error(), "Redirect limit exceeded");

    Engine::WebRequestSettings settings = Engine::WebRequestSystem::Get().Settings();
    // The setting applies to requests that set no limit of their own, and 0 means that not even
    // one redirect is followed.
    settings.maxRedirects = 0;
    Engine::WebRequestSystem::Get().SetSettings(settings);
    auto none = Run(WebRequest::Get(twoHops));
    EXPECT_EQ(none->Error(), "Redirect limit exceeded");
    // Still the one arrival of the first request, as the counter is not reset in this test.
    // Neither limited request reached the page.
    EXPECT_EQ(m_Arrivals, 1);
}

// A redirected upload is neither re-sent as a GET without its body nor sent on: the redirect is the answer, and
// an error.
TEST_F(WebRedirectTest, ARedirectedUploadIsAnErrorAndGoesNowhere) {
    // Clients commonly turn a POST into a GET for 301, 302 and 303, and repeat it with its body
    // for 307 and 308. Here all five have to end in the same error.
    for (const int code : {301, 302, 303, 307, 308}) {
        for (Support::LoopbackServer* server :
             {static_cast<Support::LoopbackServer*>(&m_Http), static_cast<Support::LoopbackServer*>(&m_Https)}) {
            m_Arrivals = 0;
            auto request = Run(WebRequest::Post(server->Url("/upload?code=" + std::to_string(code)), "{}"));
            EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError) << code;
            EXPECT_THAT(request->Error(), HasSubstr("Upload redirected: HTTP " + std::to_string(code))) << code;
            // The status stays readable on the failed request, so a caller can tell which redirect
            // was answered.
            EXPECT_EQ(request->ResponseCode(), code);
            EXPECT_EQ(m_Arrivals, 0) << code;
        }
    }
}

TEST_F(WebRedirectTest, HttpsChecksTheCertificateAndTheHostName) {
    // Trusted through the setting: both names the certificate holds.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto request = Run(WebRequest::Get(m_Https.Url("/here", host)));
        EXPECT_EQ(request->Result(), WebRequestResult::Success) << host << ": " << request->ErrorDetail();
    }
    // One arrival for each of the two host names.
    EXPECT_EQ(m_Arrivals, 2);
    m_Arrivals = 0;

    // By default only the system's authorities are trusted.
    TrustTestAuthority(false);
    // The server is the same as before and only the setting has changed, so the error comes from
    // the unknown authority.
    auto untrusted = Run(WebRequest::Get(m_Https.Url("/here")));
    EXPECT_EQ(untrusted->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(untrusted->Error(), "SSL CA certificate error") << untrusted->ErrorDetail();

    // A certificate of the trusted authority for another name.
    Support::HttpsLoopbackServer elsewhere({"cdn.example.test"});
    elsewhere.Server().Get("/here", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("here", "text/plain");
    });
    elsewhere.Start();
    Engine::WebRequestSettings settings = Engine::WebRequestSystem::Get().Settings();
    // Accepting this server's authority takes away the error checked above, so the name is the
    // only thing left that can fail.
    settings.caFile = elsewhere.Authority().CertificateFile();
    Engine::WebRequestSystem::Get().SetSettings(settings);
    auto mismatch = Run(WebRequest::Get(elsewhere.Url("/here")));
    EXPECT_EQ(mismatch->Result(), WebRequestResult::ConnectionError);
    // The detail names the host that was asked for, which the certificate does not cover.
    EXPECT_THAT(mismatch->ErrorDetail(), HasSubstr("127.0.0.1"));
    // Covers the request to m_Https with the default authorities: it failed before any handler
    // ran. The handler of elsewhere does not touch this counter.
    EXPECT_EQ(m_Arrivals, 0);
}

} // namespace
