/*
 * Sends one request, blocks until the platform's loader has finished, and takes both the
 * authorities file and the answer to certificate challenges from the upload channel's own settings
 * and rules.
 */
#include "src/upload/ResumableUpload/iOSSynchronousSender.h"

#include "platform/network/UrlConnection.h"
#include "src/upload/ResumableUpload/SenderRequests.h"
#include "src/upload/ResumableUpload/UploadChallenge.h"
#include "src/upload/TarvoWidebandSettings.h"

namespace KestrolanLP::ResumableUpload {

std::shared_ptr<Util::ResponseWrapper> iOSSynchronousSender::send(const std::string& url, Headers headers,
                                                                  std::shared_ptr<Util::ByteArraySlice> body) {
    const auto request = senderRequest(url, headers, body);
    platform::HttpUrlResponse response;
    std::optional<platform::Error> error;
    // Probes meet the same deny-list as chunks.
    const auto data = platform::UrlConnection::sendSynchronousRequest(
        request, &response, &error, TarvoWidebandSettings::uploadCaFile(),
        [url](const platform::AuthenticationChallenge& challenge) { return uploadChallengeDisposition(challenge, url); });
    // A call that ends without an error but also without data counts as failed, so the data is
    // dereferenced only when it is there.
    if (error || !data) return nullptr;
    return wrapURLResponse(response, *data);
}

}  // namespace KestrolanLP::ResumableUpload
