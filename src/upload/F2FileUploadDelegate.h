#pragma once

#include <cstdint>
#include <memory>

class F2FileUploadResponse;
class F2FileUploadSession;
struct F2FileUploadRequest;

// The owner of an upload session (the document). Every call comes on the main thread.
// Outcomes: 0 delivered, 1 connection lost, 2 rejected, 3 failed.
class F2FileUploadDelegate {
public:
    virtual ~F2FileUploadDelegate() = default;
    virtual void fileUploadDidCreateRequest(F2FileUploadSession& session, const F2FileUploadRequest& request) = 0;
    virtual void fileUploadDidBecomeActive(F2FileUploadSession& session) = 0;
    virtual void fileUploadDidReceiveRespose(F2FileUploadSession& session,
                                             std::shared_ptr<const F2FileUploadResponse> response, int outcome) = 0;
    virtual void fileUploadDidProgress(F2FileUploadSession& session, std::int64_t bytesSent, std::int64_t totalBytes) = 0;
};
