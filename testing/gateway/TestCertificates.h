#pragma once

#include <string>

namespace testgateway {

// A throw-away certificate authority and a server certificate it signed (EC P-256, valid from an
// hour ago for a day), all PEM.
struct TestCertificates {
    std::string caCertificatePem;
    std::string certificatePem;  // the server's, for `hostName` (DNS) and 127.0.0.1 (IP)
    std::string privateKeyPem;   // the server's key

    // `expired`: the server certificate ended a day ago (valid for the day before).
    static TestCertificates generate(const std::string& hostName = "localhost", bool expired = false);
    // Loads given PEM files (the CA file may be empty when unknown).
    static TestCertificates load(const std::string& certificateFile, const std::string& keyFile,
                                 const std::string& caFile = {});
    // The server certificate's DER bytes as one line of Base64 (as a deny-list holds it).
    std::string certificateBase64() const;
};

}  // namespace testgateway
