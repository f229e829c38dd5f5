#include "testing/gateway/NotifyService.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <json/json.h>

#include <cstdio>
#include <memory>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

std::vector<std::uint8_t> notifyServiceFromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    if (hex.size() % 2 != 0) return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> NotifyService::decryptToken(const std::string& hexBytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(KXA_TESTGATEWAY_NOTIFY_KEY, "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr),
                                                       &EVP_PKEY_free);
    if (!key) return std::nullopt;
    std::vector<std::uint8_t> cipher;
    try {
        cipher = notifyServiceFromHex(hexBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                   &EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    std::size_t length = 0;
    if (EVP_PKEY_decrypt(context.get(), nullptr, &length, cipher.data(), cipher.size()) <= 0) return std::nullopt;
    std::vector<std::uint8_t> plain(length);
    if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, cipher.data(), cipher.size()) <= 0) return std::nullopt;
    plain.resize(length);
    return plain;
}

void NotifyService::setRefuseWithdrawal(bool refuse) {
    std::lock_guard lock(mRegistrationsMutex);
    mRefuseWithdrawal = refuse;
}

std::shared_ptr<NotifyService> NotifyService::install(TestGateway& gateway) {
    auto service = std::make_shared<NotifyService>();
    std::weak_ptr<NotifyService> weakService = service;
    gateway.setHandler(kApplicationId, [weakService](const GatewayFrame& request, const SessionInfo&) {
        Reply reply;
        auto service = weakService.lock();
        const Json::Value root = GatewayJson::parse(request.bodyText()).value_or(Json::Value());
        const Json::Value& update = root.isObject() ? root["updateKey"] : Json::Value::nullSingleton();
        if (!service || !update.isObject() || !update["name"].isString() || !update["key"].isObject() ||
            !update["key"]["bytes"].isString()) {
            const std::string refusal = "1|Bad request";
            reply.payload.assign(refusal.begin(), refusal.end());
            return std::optional<Reply>(std::move(reply));
        }
        Registration registration;
        registration.name = update["name"].asString();
        registration.encodedForService = update["encodedForService"].asString();
        registration.bytes = update["key"]["bytes"].asString();
        if (!registration.bytes.empty()) registration.token = decryptToken(registration.bytes);
        {
            std::lock_guard lock(service->mRegistrationsMutex);
            if (registration.bytes.empty() && service->mRefuseWithdrawal) {
                const std::string refusal = "1|Cannot Log Out";
                reply.payload.assign(refusal.begin(), refusal.end());
                return std::optional<Reply>(std::move(reply));
            }
            service->mRegistrations.push_back(std::move(registration));
        }
        reply.payload = {'0'};
        return std::optional<Reply>(std::move(reply));
    });
    return service;
}

std::vector<NotifyService::Registration> NotifyService::registrations() const {
    std::lock_guard lock(mRegistrationsMutex);
    return mRegistrations;
}

}  // namespace testgateway
