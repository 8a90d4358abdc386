#pragma once

#include "LoopbackServer.h"
#include "TestCertificateAuthority.h"

#include <memory>
#include <string>
#include <vector>

namespace Support {

// An https server on 127.0.0.1 inside the test process, its certificate issued for `names` by a test authority
// made for it: a client trusts it only when told to trust Authority().CertificateFile().
class HttpsLoopbackServer : public LoopbackServer {
public:
    explicit HttpsLoopbackServer(const std::vector<std::string>& names = {"localhost", "127.0.0.1"})
        : HttpsLoopbackServer(std::make_unique<TestCertificateAuthority>(), names) {}

    const TestCertificateAuthority& Authority() const { return *m_Authority; }

private:
    // The base (and so the server) is made first, while `authority` is still held here.
    HttpsLoopbackServer(std::unique_ptr<TestCertificateAuthority> authority, const std::vector<std::string>& names)
        : LoopbackServer(MakeServer(*authority, names), "https"), m_Authority(std::move(authority)) {}

    static std::unique_ptr<httplib::Server> MakeServer(TestCertificateAuthority& authority,
                                                       const std::vector<std::string>& names) {
        const TestCertificateAuthority::Issued issued = authority.Issue(names);
        return std::make_unique<httplib::SSLServer>(issued.certificate, issued.key);
    }

    std::unique_ptr<TestCertificateAuthority> m_Authority;
};

} // namespace Support
