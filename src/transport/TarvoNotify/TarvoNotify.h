#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/transport/TarvoNotify/TarvoNotifyDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;

// The push-token registration of one logged-in user: the notification manager's delegate and an
// observer of the transport. It asks the platform for push registration after each login (at most
// every 12 hours), sends the device token, encrypted under the notification service's public key,
// on application id 311 whenever the token changes and each time the Running state starts, and
// remembers the command of a notification that launched the application.
class TarvoNotify : public platform::Object,
                    public TarvoNotifyDelegate,
                    public TarvoTransportStateAuthenticateObserver,
                    public TarvoTransportStateRunningObserver {
public:
    static constexpr std::int32_t kApplicationId = 311;
    static constexpr std::time_t kRegistrationInterval = 43200;

    // Keeps the transport weakly, finds the service key's certificate (throws when the resource is
    // missing; a certificate without an RSA key is reported when the first token is sent, and no
    // token is sent then) and registers for notifications. The caller adds it to the
    // transport's observers and makes it the manager's delegate.
    static std::shared_ptr<TarvoNotify> tarvoNotifyWithTransport(const std::shared_ptr<TarvoTransport>& transport);
    ~TarvoNotify() override;

    void registerForNotifications();
    // Encrypts and sends the current token, if any, on the queue of the registration requests
    // (every send and withdrawal of the process, in the order asked for).
    void sendDeviceToken();
    // The remembered launch command, forgotten as it is taken.
    std::optional<std::string> popLaunchCommand();

    static void unregisterForNotifications();
    static void clearBadgeCountAndNotifications();
    // "tarvonotify" and its development, internal and alpha forms by bundle identifier (ignoring
    // case); nothing for another identifier.
    static std::optional<std::string> bundleKeyNameForBundleId(const std::string& bundleId);
    // The key name this application registers under: its bundle's, or the development key for a
    // bundle outside the table, so that an unknown build never lands in the production key.
    static std::string keyNameForMainBundle();
    // Withdraws the key (empty bytes) at log-off with wipe.
    static void clearNotifyKeyWithTransport(const std::shared_ptr<TarvoTransport>& transport,
                                            std::function<void()> success, std::function<void()> failure);
    // The registration request's JSON text.
    static std::string registrationJson(const std::string& keyName, const std::string& hexBytes);

    // TarvoNotifyDelegate
    void notificationDeviceTokenDidChange(const std::optional<platform::Data>& deviceToken) override;
    void notificationDidReceiveNotification(const platform::Value& notification) override;
    // TarvoTransportStateAuthenticateObserver
    void authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate& state) override;
    void authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate& state,
                                                            const platform::Value& loginDetails) override;
    // TarvoTransportStateRunningObserver
    void runningStateDidStart() override;
    void runningStateDidStop() override;

    struct Passkey;
    TarvoNotify(const Passkey&, const std::shared_ptr<TarvoTransport>& transport);

private:
    struct ServiceKey;

    std::weak_ptr<TarvoTransport> mTransport;
    std::unique_ptr<ServiceKey> mPublicKey;
    mutable std::mutex mFieldsMutex;  // guards the fields below
    std::time_t mLastRegistrationTime = 0;
    std::optional<platform::Data> mDeviceToken;
    std::optional<std::string> mLaunchCommand;
};
