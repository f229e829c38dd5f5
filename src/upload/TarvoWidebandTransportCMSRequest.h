#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class TarvoWidebandTransportCertChain;
class TarvoWidebandTransportRSAKeyPair;
class TarvoWidebandTransportRequest;

// Signs one request: a small MIME document holding the body is signed into CMS with the device key
// under the microsession certificate, and the S/MIME output is split into the HTTP headers and
// body that the sender sends. Work files live in "<caches>/wbtcms", emptied at every start.
class TarvoWidebandTransportCMSRequest {
public:
    static std::shared_ptr<TarvoWidebandTransportCMSRequest> initWithCertificateChain(
        std::shared_ptr<TarvoWidebandTransportCertChain> chain, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair);
    TarvoWidebandTransportCMSRequest(std::shared_ptr<TarvoWidebandTransportCertChain> chain,
                                     std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair);

    // The work folder; the first call of a process empties it.
    static std::string workDirectory();

    // Does nothing for a signed request. Crypt-wrapper failures propagate (the caller marks the
    // request failed); other failures leave the request unsigned.
    void encryptRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);

    // The pre-CMS document's head for a request type.
    static std::string preCmsHeader(unsigned requestType);
    // Header lines before the separator: name before the first ":", value after it and the one
    // character that follows; lines without ":" are skipped; later names replace earlier.
    static std::map<std::string, std::string> headersFromCMSData(std::string_view head);

private:
    std::optional<std::string> processRequestData(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    std::optional<platform::Data> requestBodyFromCMSData(std::string_view body,
                                                         const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    static void tidyUpFilesForRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);

    std::mutex signingMutex_;  // held for the whole of one signing
    std::shared_ptr<TarvoWidebandTransportCertChain> chain_;
    std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair_;
};
