#pragma once
// Throw-away TLS material for the HTTPS tests, made with OpenSSL in a temporary folder that
// is removed with the object: a trusted test CA, and server certificates it signed or not.
#include <string>

class TestCertificates {
public:
    struct Pair {
        std::string cert;  // PEM file paths
        std::string key;
    };

    // Generates everything; ok() tells whether that worked.
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool ok() const { return ok_; }
    const std::string& caFile() const { return caFile_; }  // the test CA to trust
    const Pair& server() const { return server_; }          // 127.0.0.1 and localhost, signed by the CA
    const Pair& wrongHost() const { return wrongHost_; }    // signed by the CA for another name
    const Pair& untrusted() const { return untrusted_; }    // 127.0.0.1, signed by an unknown CA

private:
    std::string dir_;
    std::string caFile_;
    Pair server_;
    Pair wrongHost_;
    Pair untrusted_;
    bool ok_ = false;
};
