/*
 * Builds the JSON message that asks the certificate service for a microsession certificate. The
 * two factory methods fix the type, and requestData later uses it to pick the helper that makes
 * the signing request. That request is made with the device key pair, so the same pair must sign
 * the body afterwards.
 */
#include "src/upload/TarvoWidebandTransportCertRequest.h"

#include <json/json.h>

#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "src/upload/authentication/AppIdMicrosession.h"
#include "src/upload/authentication/BigFileUploadMicrosession.h"
#include "src/upload/cryptwrapper/X509CertificateSigningRequest.h"

namespace mobileSubscriber = KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber;

std::shared_ptr<TarvoWidebandTransportCertRequest> TarvoWidebandTransportCertRequest::requestWithUUID(
    unsigned uuid, const std::string& deviceId, unsigned appId, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair) {
    // Inside the class this name is the enumerator. The helper of the same name is reached through
    // the mobileSubscriber namespace in requestData.
    return std::make_shared<TarvoWidebandTransportCertRequest>(uuid, deviceId, appId, std::move(keyPair), AppIdMicrosession);
}

std::shared_ptr<TarvoWidebandTransportCertRequest> TarvoWidebandTransportCertRequest::uploadRequestWithUUID(
    unsigned uuid, const std::string& deviceId, unsigned appId, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair) {
    return std::make_shared<TarvoWidebandTransportCertRequest>(uuid, deviceId, appId, std::move(keyPair),
                                                               BigFileUploadMicrosession);
}

TarvoWidebandTransportCertRequest::TarvoWidebandTransportCertRequest(unsigned uuid, std::string deviceId, unsigned appId,
                                                                     std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair,
                                                                     unsigned type)
    : keyPair_(std::move(keyPair)), deviceId_(std::move(deviceId)), uuid_(uuid), appId_(appId), type_(type) {}

// Nothing is cached: each call makes a new signing request from the stored fields.
std::vector<std::uint8_t> TarvoWidebandTransportCertRequest::requestData() const {
    // The cast makes the text signed: 303 gives "303", while 4294967295 gives "-1". The
    // application id below is treated alike.
    const std::string uuidText = std::to_string(static_cast<int>(uuid_));
    const std::string appIdText = std::to_string(static_cast<int>(appId_));
    std::shared_ptr<KestrolanLP::security::cryptwrapper::X509::X509CertificateSigningRequest> request;
    // Every type value other than the big-file one takes the application-id path.
    if (type_ == BigFileUploadMicrosession)
        request = mobileSubscriber::BigFileUploadMicrosession::BigFileUploadMicrosession()
                      .produceBigFileUploadMicrosessionCertificateSigningRequest(keyPair_->keyPair(), uuidText, deviceId_, appIdText);
    else
        request = mobileSubscriber::AppIdMicrosession::AppIdMicrosession().produceAppIdMicrosessionCertificateSigningRequest(
            keyPair_->keyPair(), uuidText, deviceId_, appIdText);
    std::string pem;
    request->emitPEMOutput(pem);
    Json::Value message(Json::objectValue);
    // Indexing a missing member creates it, so the inner object needs no separate set-up.
    message["CertificateRequestMessageFullChain"]["certificateRequestContents"] = pem;
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer put the whole document on one line.
    writer["indentation"] = "";
    const std::string text = Json::writeString(writer, message);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
