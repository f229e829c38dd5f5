#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

class MicrosessionAuthority;

// The upload service of the secure upload channel (docs/upload.md): an HTTPS server on loopback
// speaking the resumable protocol. POST /upload/resumable opens a session; chunks continue the
// held bytes; probes tell what is held. On the last byte the body must be a CMS signed-data
// envelope, signed under a certificate the microsession authority issued, unused, matching the
// content's type, with HTTP headers equal to the S/MIME headers; a failed check resets the session.
// Faults can be scripted. One connection at a time, kept for the next request while no other client
// waits; TLS 1.2 at least.
class UploadServer {
public:
    struct Options {
        std::optional<TestCertificates> certificates{};  // default: made at start for "localhost"
        std::uint16_t port = 0;                           // 0: any free port
    };

    // Faults for the next requests (each counts down as it is used).
    struct Faults {
        int failTimes = 0;           // answer the next chunks with failStatus
        int failStatus = 503;
        std::optional<std::int64_t> dropAfterBytes{};  // close the connection after reading this many body bytes (once)
        int dropSkipChunks = 0;                        // chunks let through before the drop applies
        std::optional<std::int64_t> keepAtMost{};      // hold at most this many bytes of a chunk (once)
        bool locationOnHttp = false;                   // the session's Location uses http
        bool rangeBeyondTotal = false;                 // 308 replies report more than the total
        int holdReplies = 0;                           // hold the next replies until release()
        int holdSkipReplies = 0;                       // replies let through before holding starts
        int closeKeptConnections = 0;                  // close the connection after the next replies that keep it
        std::optional<int> finalStatus{};              // answer the completing chunk with this status
        std::optional<std::int64_t> flipByteAt{};      // corrupt this byte of the next chunk held (once)
        // The file service's answer to the next completed uploads for application id 201: 0 the
        // stored file, 1 {"rcode":7,"error":"Rejected by policy"}, 2 a body that is no JSON.
        int fileReplyKind = 0;
        int fileReplyTimes = 0;
    };

    struct Completed {
        std::string sessionId;
        std::int32_t applicationId = 0;
        std::string contentType;
        std::string content;    // the caller's body (after the MIME head)
        std::string rawBody;    // the signed body as uploaded
        std::string serialHex;  // the signer certificate's serial
        std::string microsessionName;
        std::int64_t uuid = 0;  // the signer certificate's user
    };

    struct Received {
        std::string target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::int64_t bodyLength = 0;
        int status = 0;
        std::string reason;
    };

    static std::shared_ptr<UploadServer> create(std::shared_ptr<MicrosessionAuthority> authority);
    static std::shared_ptr<UploadServer> create(std::shared_ptr<MicrosessionAuthority> authority, Options options);
    ~UploadServer();

    std::uint16_t start();
    void stop();
    // "https://localhost:<port>/upload"
    std::string endpoint() const;
    void writeCaFile(const std::string& path) const;
    // The server certificate's DER in Base64 (for a client deny-list).
    std::string certificateBase64() const;

    void setFaults(Faults faults);
    void release();
    int heldCount() const;
    int connectionsAccepted() const;  // TLS connections opened by clients so far
    int keptConnectionsClosed() const;  // connections closed by closeKeptConnections so far
    std::vector<Completed> completed() const;
    std::vector<Received> requests() const;
    // Bytes the session holds (-1 for an unknown session).
    std::int64_t heldBytes(const std::string& sessionId) const;

    struct Impl;
    explicit UploadServer(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace testgateway
