#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

class TestGateway;

// A small HTTPS server on loopback that serves demo documents beside the test gateway, as the
// document server of the download sessions does (see docs/documents.md).
//
// GET /documents/<percent-encoded document id> answers the document's bytes when the request
// carries the device, session and unique-id headers and the session is one this server handed
// out (through the gateway's download-session service, installSessionService); 403 otherwise,
// 404 for an unknown id. Faults per document: fail the first N requests with a status, hold
// the body after some bytes until `release`, or close the connection after some bytes of the
// length announced. One connection at a time; TLS 1.2 at least.
class DocumentServer {
public:
    static constexpr const char* kDeviceHeader = "x-kxa-device-id";
    static constexpr const char* kSessionHeader = "x-kxa-session-id";
    static constexpr const char* kUniqueIdHeader = "x-kxa-unique-id";
    static constexpr std::int32_t kSessionApplicationId = 12345;

    struct Options {
        std::optional<TestCertificates> certificates{};  // default: made at start for "localhost"
    };

    struct Document {
        std::string body;
        std::string contentType = "application/pdf";
        int failTimes = 0;         // the first requests answered with failStatus
        int failStatus = 500;
        std::optional<std::size_t> holdAfter{};  // bytes sent before waiting for release()
        std::optional<std::size_t> cutAfter{};   // bytes sent before the connection is closed
    };

    // One request as it arrived; header names in lower case.
    struct Received {
        std::string target;
        std::string documentId;
        std::map<std::string, std::string> headers;
        int status = 0;
    };

    static std::shared_ptr<DocumentServer> create();
    static std::shared_ptr<DocumentServer> create(Options options);
    ~DocumentServer();

    // Listens on 127.0.0.1 (any free port); returns the port. Throws std::runtime_error.
    std::uint16_t start();
    void stop();
    // "https://localhost:<port>/documents"
    std::string baseUrl() const;
    void writeCaFile(const std::string& path) const;

    void setDocument(const std::string& documentId, Document document);
    // Lets every held body go on.
    void release();
    // Bodies waiting for release() now.
    int heldCount() const;
    // Requests answered so far, oldest first.
    std::vector<Received> requests() const;

    // Answers the download-session requests of `gateway` (application kSessionApplicationId) with
    // a new session id and this server's base URL ("ErrorResponse" for a malformed request).
    void installSessionService(TestGateway& gateway);
    // The same answer as a handler, for a dispatcher that shares the application id.
    TestGateway::Handler sessionHandler() const;
    std::vector<std::string> sessions() const;

    struct Impl;
    explicit DocumentServer(std::unique_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace testgateway
