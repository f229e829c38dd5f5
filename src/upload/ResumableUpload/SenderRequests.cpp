/*
 * Translates between the uploader's types and the platform's: a slice becomes a POST request, and
 * an HTTP response becomes a ResponseWrapper.
 */
#include "src/upload/ResumableUpload/SenderRequests.h"

#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"

namespace KestrolanLP::ResumableUpload {

platform::UrlRequest senderRequest(const std::string& url, const Headers& headers, const std::shared_ptr<Util::ByteArraySlice>& body) {
    platform::UrlRequest request;
    request.url = url;
    request.method = "POST";
    request.timeoutInterval = 20.0;
    for (const auto& header : headers) request.headers.push_back(header);
    // dataLength is the size of the whole buffer, while length is that of the slice. The request
    // points into the buffer, so bodyOwner has to keep it alive.
    if (body && body->dataLength() != 0) {
        request.body = body->data() + body->offset();
        request.bodyLength = static_cast<std::size_t>(body->length());
        request.bodyOwner = body->buffer();  // the bytes are not copied
    }
    return request;
}

std::shared_ptr<Util::ResponseWrapper> wrapURLResponse(const platform::HttpUrlResponse& response, const platform::Data& body) {
    // A status of 0 or less means no HTTP reply, which callers see as an empty reference.
    if (response.statusCode <= 0) return nullptr;
    return std::make_shared<Util::ResponseWrapper>(response.statusCode, body,
                                                   std::map<std::string, std::string>(response.allHeaderFields.begin(),
                                                                                      response.allHeaderFields.end()));
}

}  // namespace KestrolanLP::ResumableUpload
