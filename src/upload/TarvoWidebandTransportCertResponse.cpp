/*
 * Reads the certificate service's JSON answer and turns its PEM certificates into one chain.
 * initWithResponseData wraps the result of generateCertChainWithData and gives no object when
 * there is no chain. Malformed JSON, a wrong structure, too many certificates and a crypt wrapper
 * exception are all logged and end in nullptr, so callers need a single test.
 */
#include "src/upload/TarvoWidebandTransportCertResponse.h"

#include <json/json.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/CryptException.h"
#include "src/upload/cryptwrapper/X509Factory.h"

namespace cryptwrapper = KestrolanLP::security::cryptwrapper;

std::shared_ptr<TarvoWidebandTransportCertResponse> TarvoWidebandTransportCertResponse::initWithResponseData(
    const std::vector<std::uint8_t>& data) {
    auto chain = generateCertChainWithData(data);
    if (!chain) return nullptr;
    return std::make_shared<TarvoWidebandTransportCertResponse>(std::move(chain));
}

TarvoWidebandTransportCertResponse::TarvoWidebandTransportCertResponse(std::shared_ptr<TarvoWidebandTransportCertChain> chain)
    : chain_(std::move(chain)) {}

std::shared_ptr<TarvoWidebandTransportCertChain> TarvoWidebandTransportCertResponse::generateCertChainWithData(
    const std::vector<std::uint8_t>& data) {
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments, duplicate keys and extra text after the document.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* begin = reinterpret_cast<const char*>(data.data());
    // Emptiness is tested first because data() of an empty vector may be null.
    if (data.empty() || !reader->parse(begin, begin + data.size(), &parsed, &errors)) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to parse cert chain data");
        return nullptr;
    }
    // Looking up a name in a value such as an array or a string throws in JsonCpp, so the type is
    // checked first. A missing member gives a null value, which the array test below turns away.
    const Json::Value message = parsed.isObject() ? parsed["CertificateResponseMessageFullChain"] : Json::Value();
    const Json::Value certificatesValue = message.isObject() ? message["certificates"] : Json::Value();
    const Json::Value* certificates = &certificatesValue;
    if (!certificates->isArray()) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to find certificates in response");
        return nullptr;
    }
    // Checked before any certificate is decoded: 10 are accepted, 11 give no chain.
    if (certificates->size() > kMaxCertificates) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Certificate response holds %u certificates", certificates->size());
        return nullptr;
    }
    cryptwrapper::X509::CertificateChain::Certificates read;
    try {
        for (const auto& element : *certificates) {
            const Json::Value contentsValue = element.isObject() ? element["certificateContents"] : Json::Value();
            const Json::Value* contents = &contentsValue;
            // One bad element discards the whole answer, so a chain with a gap is not built.
            if (!contents->isString()) {
                KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Certificate response element without certificate contents");
                return nullptr;
            }
            read.push_back(cryptwrapper::X509::Factory::createX509Certificate(
                cryptwrapper::PEMFormattedString{contents->asString()}));
        }
        auto chain = cryptwrapper::X509::Factory::createX509CertificateChain(true);
        // The certificates are handed over in the order of the answer, which has to put the device
        // certificate first.
        chain->setPrimaryAndIntermediateCerts(read);
        return TarvoWidebandTransportCertChain::create(std::move(chain));
    } catch (const cryptwrapper::CryptException& error) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to read certificate of response: %s", error.what());
        return nullptr;
    }
}
