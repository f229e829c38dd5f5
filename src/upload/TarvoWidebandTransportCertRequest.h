#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TarvoWidebandTransportRSAKeyPair;

// A microsession certificate request, sent over the gateway to the certificate service.
class TarvoWidebandTransportCertRequest {
public:
    static constexpr std::int32_t kCertificateServiceAppId = 303;
    // 0: application-id microsession (JSON requests); 1: big-file-upload microsession (uploads).
    enum Type : unsigned { AppIdMicrosession = 0, BigFileUploadMicrosession = 1 };

    static std::shared_ptr<TarvoWidebandTransportCertRequest> requestWithUUID(
        unsigned uuid, const std::string& deviceId, unsigned appId, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair);
    static std::shared_ptr<TarvoWidebandTransportCertRequest> uploadRequestWithUUID(
        unsigned uuid, const std::string& deviceId, unsigned appId, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair);

    TarvoWidebandTransportCertRequest(unsigned uuid, std::string deviceId, unsigned appId,
                                      std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair, unsigned type);

    std::int32_t requestAppId() const { return kCertificateServiceAppId; }
    // {"CertificateRequestMessageFullChain": {"certificateRequestContents": <the request's PEM>}} as
    // valid JSON (the PEM's line feeds escaped inside the string). Throws the crypt wrapper's
    // exceptions when the request cannot be made.
    std::vector<std::uint8_t> requestData() const;

    unsigned uuid() const { return uuid_; }
    const std::string& deviceId() const { return deviceId_; }
    unsigned appId() const { return appId_; }
    unsigned type() const { return type_; }

private:
    std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair_;
    std::string deviceId_;
    unsigned uuid_ = 0;
    unsigned appId_ = 0;
    unsigned type_ = 0;
};
