#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

namespace Support {

// A certificate authority made at run time for one test (a fresh P-256 key each time): it issues server
// certificates for the names given ("localhost", "127.0.0.1": DNS names and IP addresses) and writes its own
// certificate as a PEM file that a client can be told to trust.
class TestCertificateAuthority {
public:
    struct Issued {
        X509* certificate = nullptr;
        EVP_PKEY* key = nullptr;
    };

    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // Owned by the authority (freed with it).
    Issued Issue(const std::vector<std::string>& names);
    // The authority's certificate as a PEM file in the temporary folder, removed with the authority.
    const std::string& CertificateFile() const { return m_File; }

private:
    EVP_PKEY* m_Key = nullptr;
    X509* m_Certificate = nullptr;
    std::vector<Issued> m_Issued;
    std::string m_File;
};

} // namespace Support
