/*
 * Makes X.509 certificates with OpenSSL for tests that need a TLS server. The constructor creates
 * a key and a self-signed root and writes the root to a PEM file; Issue then signs server
 * certificates with that key, naming the root's subject as their issuer. Both go through the same
 * two helpers, which fill in the common fields and add extensions. Signing comes last, since the
 * signature covers all the rest. The destructor frees every issued pair and deletes the file.
 */
#include "TestCertificateAuthority.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace Support {

namespace {

// Shared by all authorities in the process and also used in file names, so numbers have gaps: the
// first authority takes serial 1 and file suffix 2, and its first server certificate gets 3.
std::atomic<int> g_Serial{1};

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, int days) {
    X509* certificate = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), g_Serial++);
    // Starting an hour in the past keeps the certificate valid for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 60L * 60 * 24 * days);
    // The certificate takes its own reference to the key, so the caller must still free its one.
    X509_set_pubkey(certificate, key);
    // This is the certificate's internal name, not a copy: adding the entry changes the
    // certificate directly, and the name must not be freed.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    return certificate;
}

// The value is in OpenSSL's configuration syntax. For the self-signed root, issuer and certificate
// are the same object.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) throw std::runtime_error("cannot make the certificate extension " + value);
    // Adds a copy at the end of the list, which is why the extension is freed afterwards.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

bool IsAddress(const std::string& name) {
    return name.find_first_not_of("0123456789.") == std::string::npos || name.find(':') != std::string::npos;
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    m_Key = EVP_EC_gen("P-256");
    if (!m_Key) throw std::runtime_error("cannot make the test authority's key");
    m_Certificate = NewCertificate(m_Key, "Aerivo Test Authority", 2);
    X509_set_issuer_name(m_Certificate, X509_get_subject_name(m_Certificate));
    AddExtension(m_Certificate, m_Certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(m_Certificate, m_Certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    // "hash" derives the identifier from the public key, so the key must already be set.
    AddExtension(m_Certificate, m_Certificate, NID_subject_key_identifier, "hash");
    if (!X509_sign(m_Certificate, m_Key, EVP_sha256())) throw std::runtime_error("cannot sign the test authority");
    m_File = (std::filesystem::temp_directory_path() /
              ("aerivo-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(g_Serial++) + ".pem"))
                 .string();
    std::FILE* file = std::fopen(m_File.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + m_File);
    PEM_write_X509(file, m_Certificate);
    std::fclose(file);
}

TestCertificateAuthority::~TestCertificateAuthority() {
    for (const Issued& issued : m_Issued) {
        X509_free(issued.certificate);
        EVP_PKEY_free(issued.key);
    }
    X509_free(m_Certificate);
    EVP_PKEY_free(m_Key);
    std::error_code code;
    std::filesystem::remove(m_File, code);
}

TestCertificateAuthority::Issued TestCertificateAuthority::Issue(const std::vector<std::string>& names) {
    Issued issued;
    issued.key = EVP_EC_gen("P-256");
    if (!issued.key || names.empty()) throw std::runtime_error("cannot make a server key");
    issued.certificate = NewCertificate(issued.key, names.front(), 1);
    X509_set_issuer_name(issued.certificate, X509_get_subject_name(m_Certificate));
    std::string alternatives;
    for (const std::string& name : names)
        alternatives += (alternatives.empty() ? "" : ",") + std::string(IsAddress(name) ? "IP:" : "DNS:") + name;
    AddExtension(issued.certificate, m_Certificate, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(issued.certificate, m_Certificate, NID_ext_key_usage, "serverAuth");
    AddExtension(issued.certificate, m_Certificate, NID_subject_alt_name, alternatives);
    if (!X509_sign(issued.certificate, m_Key, EVP_sha256())) throw std::runtime_error("cannot sign a server key");
    m_Issued.push_back(issued);
    return issued;
}

} // namespace Support
