#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/network/UrlRequest.h"
#include "src/upload/ResumableUpload/Headers.h"

namespace KestrolanLP::ResumableUpload {

namespace Util {
class ByteArraySlice;
class ResponseWrapper;
}  // namespace Util

// What both platform senders share: a "POST" over the slice's bytes (not copied; a 20 s
// inactivity limit) and the wrapping of an HTTP reply (none for anything else).
platform::UrlRequest senderRequest(const std::string& url, const Headers& headers,
                                   const std::shared_ptr<Util::ByteArraySlice>& body);
std::shared_ptr<Util::ResponseWrapper> wrapURLResponse(const platform::HttpUrlResponse& response, const platform::Data& body);

}  // namespace KestrolanLP::ResumableUpload
