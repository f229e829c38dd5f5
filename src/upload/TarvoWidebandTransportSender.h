#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class TarvoWidebandTransportRequest;
class TarvoWidebandTransportResponse;

namespace KestrolanLP::ResumableUpload::Util {
class ByteArraySlice;
class ResponseWrapper;
}  // namespace KestrolanLP::ResumableUpload::Util

// Hands one signed request to the process's resumable uploader and turns its outcome into the
// request's callbacks (docs/upload.md). Class methods only.
class TarvoWidebandTransportSender {
public:
    using ResponseCallback = std::function<void(std::shared_ptr<TarvoWidebandTransportRequest>,
                                                std::shared_ptr<TarvoWidebandTransportResponse>)>;
    using ErrorCallback = std::function<void(std::shared_ptr<TarvoWidebandTransportRequest>,
                                             std::shared_ptr<TarvoWidebandTransportResponse>, unsigned kind)>;
    using ProgressCallback = std::function<void(long long total, long long sent, platform::Date date)>;

    TarvoWidebandTransportSender() = delete;

    // Returns at once; the transfer goes on on a global queue.
    static void asyncEnqueueRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                                    ResponseCallback responseCallback, ErrorCallback errorCallback,
                                    ProgressCallback progressCallback, bool useQA);
    static std::shared_ptr<TarvoWidebandTransportResponse> processResponse(
        const std::shared_ptr<KestrolanLP::ResumableUpload::Util::ResponseWrapper>& response);
    static std::shared_ptr<KestrolanLP::ResumableUpload::Util::ByteArraySlice> byteArrayFromData(
        std::shared_ptr<const platform::Data> data);
};
