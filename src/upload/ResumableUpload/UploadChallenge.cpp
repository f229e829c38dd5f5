/*
 * Answers a server-trust challenge by handing it to the connection validator together with the
 * parsed URL; a URL that cannot be parsed is passed as a null pointer.
 */
#include "src/upload/ResumableUpload/UploadChallenge.h"

#include "platform/foundation/Url.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"

namespace KestrolanLP::ResumableUpload {

platform::AuthChallengeDisposition uploadChallengeDisposition(const platform::AuthenticationChallenge& challenge,
                                                              const std::string& url) {
    const auto parsed = platform::Url::parse(url);
    return TarvoConnectionCertificateValidator::actionForChallenge(challenge, parsed ? &*parsed : nullptr);
}

}  // namespace KestrolanLP::ResumableUpload
