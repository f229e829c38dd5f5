#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/network/AuthenticationChallenge.h"

struct sockaddr;

namespace platform {
class Url;
}

// A deny-list of known server certificates on top of the normal TLS validation, for the gateway
// connection and for the HTTPS requests of other subsystems, with a log of every refusal kept in
// the keychain ("CertificateValidationLog") until someone collects it. Thread-safe.
class TarvoConnectionCertificateValidator {
public:
    TarvoConnectionCertificateValidator() = delete;

    using Certificate = std::vector<std::uint8_t>;  // DER

    // False for a certificate without data, or one on the deny-list (the refusal is logged).
    static bool certificateIsValid(const Certificate& certificate, const platform::Url* url,
                                   const std::optional<std::string>& hostName);
    // For a server-trust challenge whose chain holds a denied certificate: cancel. Otherwise
    // default handling, so that the chain is validated as usual.
    static platform::AuthChallengeDisposition actionForChallenge(const platform::AuthenticationChallenge& challenge,
                                                                 const platform::Url* url);
    // Answers `challenge` through its sender as actionForChallenge decides for the URL of the
    // request that met it.
    static void handleConnection(const platform::Url* requestUrl, const platform::AuthenticationChallenge& challenge);

    // The refusal log, which is deleted as it is read; nullopt when there is none.
    static std::optional<std::string> latestCertificateValidationLog();

    // Appends one entry to the refusal log.
    static void recordCertificateValidationErrorForURL(const platform::Url* url, const std::optional<std::string>& hostname,
                                                       const Certificate& certificate);
    static std::string logEntryForURL(const platform::Url* url, const std::optional<std::string>& hostname,
                                      const Certificate& certificate);
    // Numeric text of an IPv4 or IPv6 address; nullopt for other families and null.
    static std::optional<std::string> interfaceAddress(const sockaddr* address);
    // The Base64 DER text of every denied certificate, read once per process from the bundle
    // files that TarvoTransportSettings::deniedCertificateFiles names.
    static std::set<std::string> invalidCertificates();

    // Forgets the deny-list, so that the next use reads the files again.
    static void resetForTesting();
};
