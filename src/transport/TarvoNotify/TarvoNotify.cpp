#include "src/transport/TarvoNotify/TarvoNotify.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/security/ByteView.h"
#include "platform/security/RsaPublicKey.h"
#include "src/foundation/kxcpplib/DataSecKey.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

struct TarvoNotify::Passkey {};

// The service's public key, read from its certificate by the first send that needs it (on the
// registrations' queue): parsing the certificate costs as much as the rest of the user's services
// together, and a launch starts them on the main thread on its way to the first screen.
struct TarvoNotify::ServiceKey {
    std::filesystem::path certificate;
    std::once_flag read;
    std::optional<platform::security::RsaPublicKey> key;  // none when the certificate held no RSA key

    const platform::security::RsaPublicKey* get() {
        std::call_once(read, [this] {
            try {
                std::ifstream in(certificate, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                const std::string pem = text.str();
                key = DataSecKey::createPublicKeyFromPem(std::vector<std::uint8_t>(pem.begin(), pem.end()));
                if (!key) {
                    KXLOG_ERROR(KXConsoleCategory::TARVONOTIFY,
                                "Push registration is not available: no RSA public key in the certificate");
                }
            } catch (const std::exception& e) {
                KXLOG_ERROR(KXConsoleCategory::TARVONOTIFY, "Push registration is not available: %s", e.what());
            }
        });
        return key ? &*key : nullptr;
    }
};

namespace {

std::filesystem::path tarvoNotifyServiceCertificate() {
    const std::string name = TarvoTransportSettings::notifyServiceCertificateFile();
    auto path = platform::Bundle::main().pathForResource(name);
    if (!path) throw std::runtime_error("notification service certificate \"" + name + "\" is missing");
    return *path;
}

// One queue for every registration request of the process, so that the gateway receives them in
// the order they were asked for (a token sent before a withdrawal at log-off stays before it).
const std::shared_ptr<platform::dispatch::Queue>& tarvoNotifyQueue() {
    static const auto queue = platform::dispatch::Queue::serial("TarvoNotify.registrations");
    return queue;
}

std::string tarvoNotifyLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string tarvoNotifyBundleId() { return platform::Bundle::main().objectForInfoKey("CFBundleIdentifier").stringValue(); }

// The JSON text of a string value (the key name comes from a setting-like table, but quote it
// properly all the same).
std::string tarvoNotifyJsonString(const std::string& text) {
    std::string quoted;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted;
}

void tarvoNotifyEnqueue(TarvoTransport& transport, const std::string& json, std::function<void()> success,
                        std::function<void()> failure) {
    transport.enqueueRequestForAppId(
        TarvoNotify::kApplicationId, 0, 0, platform::Data(json.begin(), json.end()),
        [success](std::int32_t, const platform::Data& request, const platform::Data& response, platform::Date) {
            // Neither side holds a secret: the token travels encrypted.
            KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "%s %s", std::string(response.begin(), response.end()),
                       std::string(request.begin(), request.end()));
            if (success) success();
        },
        [failure](std::int32_t, const platform::Data& payload, int code) {
            KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "%s %d", std::string(payload.begin(), payload.end()), code);
            if (failure) failure();
        });
}

}  // namespace

TarvoNotify::TarvoNotify(const Passkey&, const std::shared_ptr<TarvoTransport>& transport)
    : mTransport(transport), mPublicKey(std::make_unique<ServiceKey>()) {
    mPublicKey->certificate = tarvoNotifyServiceCertificate();
}

TarvoNotify::~TarvoNotify() = default;

std::shared_ptr<TarvoNotify> TarvoNotify::tarvoNotifyWithTransport(const std::shared_ptr<TarvoTransport>& transport) {
    auto notify = std::make_shared<TarvoNotify>(Passkey{}, transport);
    notify->registerForNotifications();
    return notify;
}

void TarvoNotify::registerForNotifications() {
    {
        std::lock_guard lock(mFieldsMutex);
        const auto now = static_cast<std::time_t>(platform::Date::now().secondsSince1970);
        if (mLastRegistrationTime != 0 && now - mLastRegistrationTime < kRegistrationInterval) return;
        mLastRegistrationTime = now;
    }
    auto& application = platform::Application::shared();
    application.registerForRemoteNotificationTypes(platform::Application::RemoteNotificationTypeBadge |
                                                   platform::Application::RemoteNotificationTypeSound |
                                                   platform::Application::RemoteNotificationTypeAlert);
    const unsigned enabled = application.enabledRemoteNotificationTypes();
    if (enabled & platform::Application::RemoteNotificationTypeBadge)
        KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "Badge notifications are enabled");
    if (enabled & platform::Application::RemoteNotificationTypeSound)
        KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "Sound notifications are enabled");
    if (enabled & platform::Application::RemoteNotificationTypeAlert)
        KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "Alert notifications are enabled");
    if (enabled & platform::Application::RemoteNotificationTypeNewsstandContentAvailability)
        KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "News Stand notifications are enabled");
}

void TarvoNotify::sendDeviceToken() {
    {
        std::lock_guard lock(mFieldsMutex);
        if (!mDeviceToken) return;
    }
    // The token is encrypted and sent on the registrations' queue, with the token current then.
    const std::weak_ptr<TarvoNotify> weak = std::static_pointer_cast<TarvoNotify>(shared_from_this());
    tarvoNotifyQueue()->async([weak] {
        const auto self = weak.lock();
        const auto* key = self ? self->mPublicKey->get() : nullptr;
        if (!key) return;
        std::string json;
        {
            std::lock_guard lock(self->mFieldsMutex);
            if (!self->mDeviceToken) return;
            auto encrypted = DataSecKey::encryptWithPublicKey(*self->mDeviceToken, *key, DataSecKey::PaddingPKCS1);
            if (!encrypted) return;
            json = registrationJson(keyNameForMainBundle(), DataEncodings::hexString(*encrypted));
        }
        if (auto transport = self->mTransport.lock()) tarvoNotifyEnqueue(*transport, json, nullptr, nullptr);
    });
}

std::optional<std::string> TarvoNotify::popLaunchCommand() {
    std::lock_guard lock(mFieldsMutex);
    auto command = std::move(mLaunchCommand);
    mLaunchCommand.reset();
    return command;
}

void TarvoNotify::unregisterForNotifications() {
    platform::Application::shared().unregisterForRemoteNotifications();
    clearBadgeCountAndNotifications();
}

void TarvoNotify::clearBadgeCountAndNotifications() {
    // Going through 1 makes the platform drop the delivered notifications as well.
    auto& application = platform::Application::shared();
    application.setApplicationIconBadgeNumber(1);
    application.setApplicationIconBadgeNumber(0);
}

std::optional<std::string> TarvoNotify::bundleKeyNameForBundleId(const std::string& bundleId) {
    static const std::pair<const char*, const char*> kKeyNames[] = {
        {"com.kestrolan.mobile.everplace.dev", "tarvonotify:development"},
        {"com.kestrolan.mobile.everplace.internal", "tarvonotify:internal"},
        {"com.kestrolan.mobile.everplace.alpha", "tarvonotify:alpha"},
        {"com.kestrolan.mobile.everplace", "tarvonotify"},
    };
    const std::string lower = tarvoNotifyLower(bundleId);
    for (const auto& [id, name] : kKeyNames)
        if (lower == id) return std::string(name);
    return std::nullopt;
}

std::string TarvoNotify::keyNameForMainBundle() {
    return bundleKeyNameForBundleId(tarvoNotifyBundleId()).value_or("tarvonotify:development");
}

void TarvoNotify::clearNotifyKeyWithTransport(const std::shared_ptr<TarvoTransport>& transport,
                                              std::function<void()> success, std::function<void()> failure) {
    if (!transport) return;
    tarvoNotifyQueue()->async([transport, success = std::move(success), failure = std::move(failure)]() mutable {
        tarvoNotifyEnqueue(*transport, registrationJson(keyNameForMainBundle(), ""), std::move(success),
                           std::move(failure));
    });
}

std::string TarvoNotify::registrationJson(const std::string& keyName, const std::string& hexBytes) {
    return "{ \"updateKey\" : { \"name\" : \"" + tarvoNotifyJsonString(keyName) + "\", \"key\" : { \"bytes\" : \"" +
           tarvoNotifyJsonString(hexBytes) + "\" }, \"encodedForService\" : \"" +
           tarvoNotifyJsonString(TarvoTransportSettings::notifyEncodedForService()) + "\" } }";
}

void TarvoNotify::notificationDeviceTokenDidChange(const std::optional<platform::Data>& deviceToken) {
    {
        std::lock_guard lock(mFieldsMutex);
        mDeviceToken = deviceToken;
    }
    sendDeviceToken();
}

void TarvoNotify::notificationDidReceiveNotification(const platform::Value& notification) {
    if (!notification["isLaunchNotification"].boolValue()) return;
    std::lock_guard lock(mFieldsMutex);
    if (const auto* command = notification["command"].string()) {
        mLaunchCommand = *command;
    } else {
        mLaunchCommand.reset();
    }
}

void TarvoNotify::authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate&) { registerForNotifications(); }

void TarvoNotify::authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate&,
                                                                     const platform::Value&) {
    registerForNotifications();
}

void TarvoNotify::runningStateDidStart() { sendDeviceToken(); }

void TarvoNotify::runningStateDidStop() {}
