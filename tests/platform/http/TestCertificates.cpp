#include "platform/http/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A certificate for key, signed by issuerKey (issuer null: self-signed), valid for a day.
Cert MakeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
              bool isCa, const char* altNames) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    X509* c = cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : c;
    bool ok = AddExtension(c, signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        ok = ok && AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
        ok = ok && AddExtension(c, signer, NID_subject_alt_name, altNames);
        ok = ok && AddExtension(c, signer, NID_authority_key_identifier, "keyid");
    }
    if (!ok || X509_sign(c, issuerKey, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert) == 1;
    return std::fclose(f) == 0 && ok;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(f) == 0 && ok;
}

Key NewKey() { return Key(EVP_EC_gen("P-256")); }

}  // namespace

TestCertificates::TestCertificates() {
    char pattern[] = "/tmp/galeborn-http-test-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;

    Key caKey = NewKey(), otherCaKey = NewKey(), serverKey = NewKey();
    if (!caKey || !otherCaKey || !serverKey) return;
    Cert ca = MakeCert(caKey.get(), "Galeborn Test CA", 1, nullptr, caKey.get(), true, nullptr);
    Cert otherCa = MakeCert(otherCaKey.get(), "Unknown CA", 1, nullptr, otherCaKey.get(), true, nullptr);
    if (!ca || !otherCa) return;
    const char* local = "IP:127.0.0.1,DNS:localhost";
    Cert server = MakeCert(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get(), false, local);
    Cert wrongHost = MakeCert(serverKey.get(), "elsewhere.invalid", 3, ca.get(), caKey.get(), false,
                              "DNS:elsewhere.invalid");
    Cert untrusted = MakeCert(serverKey.get(), "127.0.0.1", 2, otherCa.get(), otherCaKey.get(), false, local);
    if (!server || !wrongHost || !untrusted) return;

    caFile_ = dir_ + "/ca.pem";
    const std::string key = dir_ + "/server-key.pem";
    server_ = {dir_ + "/server.pem", key};
    wrongHost_ = {dir_ + "/wrong-host.pem", key};
    untrusted_ = {dir_ + "/untrusted.pem", key};
    ok_ = WriteCert(caFile_, ca.get()) && WriteKey(key, serverKey.get()) &&
          WriteCert(server_.cert, server.get()) && WriteCert(wrongHost_.cert, wrongHost.get()) &&
          WriteCert(untrusted_.cert, untrusted.get());
}

TestCertificates::~TestCertificates() {
    if (dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}
