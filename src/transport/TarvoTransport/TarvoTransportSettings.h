#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The transport's settings: values a deployment may change without a new build. Read from the
// bundle's configuration "config-transport" (with its ".local" override) the first time one is
// asked for; a test may override each. Thread-safe.
class TarvoTransportSettings {
public:
    TarvoTransportSettings() = delete;

    // The gateway host when the user defaults name none ("gatewayDefaultHost").
    static std::string defaultGatewayHost();
    // The application-identifier prefix of keychain access groups ("keychainAccessGroupPrefix").
    static std::string keychainAccessGroupPrefix();
    // PBKDF2-HMAC-SHA256 iterations of the stored password hash ("passwordHashIterations").
    static std::uint32_t passwordHashIterations();
    // The largest payload a frame may announce before the connection is cut ("maxPayloadLength").
    static std::uint32_t maxPayloadLength();
    // PEM file of the certificate authorities the gateway's chain must lead to; empty: the
    // system's trust store ("gatewayCaFile").
    static std::string gatewayCaFile();
    // Bundle-relative names of the PEM certificates that are refused ("deniedCertificateFiles").
    static std::vector<std::string> deniedCertificateFiles();
    // Bundle-relative PEM certificate of the notification service, whose public key encrypts the
    // push token ("notifyServiceCertificateFile").
    static std::string notifyServiceCertificateFile();
    // The service tag sent with the push token ("notifyEncodedForService").
    static std::string notifyEncodedForService();

    static void setDefaultGatewayHost(std::string host);
    static void setKeychainAccessGroupPrefix(std::string prefix);
    static void setPasswordHashIterations(std::uint32_t iterations);
    static void setMaxPayloadLength(std::uint32_t bytes);
    static void setGatewayCaFile(std::string path);
    static void setDeniedCertificateFiles(std::vector<std::string> names);
    static void setNotifyServiceCertificateFile(std::string name);
    static void setNotifyEncodedForService(std::string tag);
    // Back to the configuration's values.
    static void resetForTesting();
};
