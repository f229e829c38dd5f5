#pragma once

#include <cstdint>

#include "platform/foundation/Error.h"
#include "platform/network/UrlRequest.h"

class KXURLDownload;

// Told how a download goes; every operation is optional.
class KXURLDownloadDelegate {
public:
    virtual ~KXURLDownloadDelegate() = default;
    // After the last bytes are written and the file closed.
    virtual void downloadDidFinish(KXURLDownload& download) { (void)download; }
    // The connection failed, or the file could not be written (then the file is closed).
    virtual void downloadDidFailWithError(KXURLDownload& download, const platform::Error& error) { (void)download, (void)error; }
    // Each time buffered bytes are written to the file.
    virtual void downloadDidReceiveDataOfLength(KXURLDownload& download, std::uint64_t length) { (void)download, (void)length; }
    virtual void downloadDidReceiveResponse(KXURLDownload& download, const platform::HttpUrlResponse& response) {
        (void)download, (void)response;
    }
};
