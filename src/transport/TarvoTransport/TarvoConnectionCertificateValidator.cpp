/*
 * Compares server certificates with a deny-list read from bundle files and writes a report when
 * one matches. handleConnection asks actionForChallenge, which passes the chain's certificates one
 * by one to certificateIsValid; that encodes the DER bytes as Base64 and looks the text up in a
 * set loaded at first use. A match goes to recordCertificateValidationErrorForURL, which appends
 * an entry to a keychain item that stays until latestCertificateValidationLog takes it. Separate
 * mutexes guard the set and the keychain item, and no method holds both at once.
 */
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/network/SocketStream.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

// The recording and the collecting method share this key, so changing it would strand a log
// already stored under the old name.
constexpr const char kCertificateValidationLogKey[] = "CertificateValidationLog";
constexpr const char kCertificateValidatorDeviceUuidKey[] = "deviceUuid";

std::mutex certificateValidationLogMutex;  // guards the keychain item "CertificateValidationLog"

std::mutex deniedCertificatesMutex;  // guards deniedCertificatesLoaded
// nullopt means the files have not been read yet; an empty set means they were read and gave
// nothing, and is not loaded again.
std::optional<std::set<std::string>> deniedCertificatesLoaded;

// What "%@" printed for a missing value.
std::string certificateValidatorText(const std::optional<std::string>& text) { return text ? *text : "(null)"; }

// The Base64 body of a PEM file: its marker lines and line breaks removed.
std::string certificateValidatorPemBody(const std::string& pem) {
    // The result has to be one unbroken Base64 text, because certificateIsValid compares it as a
    // string: marker lines around "TUlJ" and "QUJD" give "TUlJQUJD". A file must hold a single
    // certificate, since the bodies of two would be joined into one text that equals neither.
    std::string body;
    std::istringstream lines(pem);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the line feed, so a file with CRLF line ends still has a carriage
        // return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("-----BEGIN", 0) == 0 || line.rfind("-----END", 0) == 0) continue;
        for (const char c : line)
            if (c != '\r' && c != '\n') body.push_back(c);
    }
    return body;
}

// Callers hold deniedCertificatesMutex while this reads the files, so threads that need the list
// at the same time wait for one load instead of each doing their own.
std::set<std::string> certificateValidatorLoadDeniedCertificates() {
    std::set<std::string> denied;
    const auto bundlePath = platform::Bundle::main().path();
    for (const auto& name : TarvoTransportSettings::deniedCertificateFiles()) {
        const auto path = bundlePath / name;  // an absolute name stays as it is
        std::ifstream file(path, std::ios::binary);
        std::stringstream contents;
        if (!file || !(contents << file.rdbuf())) {
            KXLOG_WARN(KXConsoleCategory::TRANSPORT, "Could not read denied certificate %s", path.string());
            break;  // keep what was read so far
        }
        const std::string body = certificateValidatorPemBody(contents.str());
        // A file with nothing but marker lines adds no entry.
        if (!body.empty()) denied.insert(body);
    }
    return denied;
}

// "2024-05-01 12:34:56 +0000", the way dates printed themselves in logs.
std::string certificateValidatorDateText(platform::Date date) {
    const std::time_t seconds = static_cast<std::time_t>(date.secondsSince1970);
    std::tm utc{};
    // gmtime_r fills the caller's struct, so threads that log at the same time do not overwrite
    // each other's date as they could with gmtime. The text takes 25 characters and a terminator
    // of the 40 bytes.
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

}  // namespace

bool TarvoConnectionCertificateValidator::certificateIsValid(const Certificate& certificate, const platform::Url* url,
                                                             const std::optional<std::string>& hostName) {
    // An empty certificate is refused before the lookup and leaves no entry in the refusal log.
    if (certificate.empty()) return false;
    // The set holds the Base64 text of the PEM files, so the DER bytes are brought into the same
    // form instead of decoding each entry.
    const std::string text = DataEncodings::base64EncodedString(certificate);
    bool denied = false;
    {
        // The lock covers only the load and the lookup. It is released before the refusal is
        // recorded, so slow keychain and interface queries do not hold up other validations.
        std::lock_guard lock(deniedCertificatesMutex);
        if (!deniedCertificatesLoaded) deniedCertificatesLoaded = certificateValidatorLoadDeniedCertificates();
        denied = deniedCertificatesLoaded->count(text) != 0;
    }
    if (!denied) return true;
    recordCertificateValidationErrorForURL(url, hostName, certificate);
    return false;
}

platform::AuthChallengeDisposition TarvoConnectionCertificateValidator::actionForChallenge(
    const platform::AuthenticationChallenge& challenge, const platform::Url* url) {
    if (challenge.isServerTrust()) {
        // The whole chain is checked, not just the server's own certificate, so a denied
        // intermediate also cancels. The first refusal ends the loop, which means one log entry
        // for a chain with two denied certificates.
        for (const auto& certificate : challenge.serverTrustCertificates) {
            if (!certificateIsValid(certificate, url, challenge.host))
                return platform::AuthChallengeDisposition::CancelAuthenticationChallenge;
        }
    }
    // Challenges of other kinds and chains without a denied certificate end here; nothing is
    // accepted on the strength of this check alone.
    return platform::AuthChallengeDisposition::PerformDefaultHandling;
}

void TarvoConnectionCertificateValidator::handleConnection(const platform::Url* requestUrl,
                                                           const platform::AuthenticationChallenge& challenge) {
    // The decision comes before the sender is tested, so a denied certificate is logged even when
    // there is nobody to answer.
    const auto disposition = actionForChallenge(challenge, requestUrl);
    const auto sender = challenge.sender;
    if (!sender) return;
    switch (disposition) {
    case platform::AuthChallengeDisposition::UseCredential:
        sender->useCredential(challenge);
        break;
    case platform::AuthChallengeDisposition::PerformDefaultHandling:
        sender->performDefaultHandling(challenge);
        break;
    case platform::AuthChallengeDisposition::CancelAuthenticationChallenge:
        sender->cancel(challenge);
        break;
    case platform::AuthChallengeDisposition::RejectProtectionSpace:
        sender->rejectProtectionSpace(challenge);
        break;
    case platform::AuthChallengeDisposition::ContinueWithoutCredential:
        sender->continueWithoutCredential(challenge);
        break;
    }
}

std::optional<std::string> TarvoConnectionCertificateValidator::latestCertificateValidationLog() {
    // Reading and deleting happen under one lock; an entry appended between the two would
    // otherwise be deleted without having been returned.
    std::lock_guard lock(certificateValidationLogMutex);
    auto log = TarvoTransportKeychain::getItemWithKey(std::string(kCertificateValidationLogKey));
    if (log) TarvoTransportKeychain::deleteItemWithKey(std::string(kCertificateValidationLogKey));
    return log;
}

void TarvoConnectionCertificateValidator::recordCertificateValidationErrorForURL(
    const platform::Url* url, const std::optional<std::string>& hostname, const Certificate& certificate) {
    // The entry is built before the lock is taken, because it queries the keychain and the network
    // interfaces and needs no protection.
    const std::string entry = logEntryForURL(url, hostname, certificate);
    KXLOG_WARN(KXConsoleCategory::TRANSPORT, "Refused a denied server certificate (%s)",
               platform::SocketStream::certificateSubjectSummary(certificate));
    std::lock_guard lock(certificateValidationLogMutex);
    // Reading the old log and storing the longer one must stay under the same lock. Two refusals
    // at once could otherwise both start from the same old text, and the later store would drop
    // the other's entry.
    const auto previous = TarvoTransportKeychain::getItemWithKey(std::string(kCertificateValidationLogKey));
    TarvoTransportKeychain::storeItemWithKey(std::string(kCertificateValidationLogKey), previous.value_or("") + entry);
}

std::string TarvoConnectionCertificateValidator::logEntryForURL(const platform::Url* url,
                                                                const std::optional<std::string>& hostname,
                                                                const Certificate& certificate) {
    std::string entry;
    entry += "Date: " + certificateValidatorDateText(platform::Date::now()) + "\n";
    entry += "Device OS: " + TarvoTransportDeviceInfo::deviceOSVersion() + "\n";
    entry += "Transport: " + std::to_string(TarvoTransportDeviceInfo::transportVersion()) + "\n";
    entry += "UDID: " +
             certificateValidatorText(TarvoTransportKeychain::getItemWithKey(std::string(kCertificateValidatorDeviceUuidKey))) +
             "\n\n";
    // The device has no mobile carrier to describe.
    entry += "Carrier: \n";
    entry += "Network Code: \n";
    entry += "Country Code: \n";
    entry += "ISO Country: \n\n";

    entry += "Network Interfaces\n";
    ifaddrs* interfaces = nullptr;
    // When the interfaces cannot be listed the entry is still written, with nothing under the
    // heading.
    if (::getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* item = interfaces; item != nullptr; item = item->ifa_next) {
            entry += "---\nName: " + certificateValidatorText(item->ifa_name ? std::optional<std::string>(item->ifa_name)
                                                                           : std::nullopt) + "\n";
            entry += "Flags: " + std::to_string(item->ifa_flags) + "d\n";
            // The system may leave an interface without an address, and some addresses are not IP
            // addresses; both print as "(null)".
            entry += "Address: " + certificateValidatorText(interfaceAddress(item->ifa_addr)) + "\n";
            entry += "Netmask: " + certificateValidatorText(interfaceAddress(item->ifa_netmask)) + "\n";
            entry += "Broadcast: " + certificateValidatorText(interfaceAddress(item->ifa_broadaddr)) + "\n";
        }
        ::freeifaddrs(interfaces);
    }

    entry += "\nCert Summary: " + platform::SocketStream::certificateSubjectSummary(certificate) + "\n";
    if (url) entry += "URL: " + url->string() + "\n";
    if (hostname) entry += "Host: " + *hostname + "\n";
    // Entries are appended directly to one another, so this line is what separates them in the
    // collected log.
    entry += "-------------------------------\n";
    return entry;
}

std::optional<std::string> TarvoConnectionCertificateValidator::interfaceAddress(const sockaddr* address) {
    if (address == nullptr) return std::nullopt;
    // The IPv6 length is the larger of the two text lengths, so one buffer serves both families.
    char text[INET6_ADDRSTRLEN] = {};
    // The family decides which structure the pointer really refers to, so it must be tested before
    // the cast.
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        if (::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)) == nullptr) return std::nullopt;
        return std::string(text);
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (::inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof(text)) == nullptr) return std::nullopt;
        return std::string(text);
    }
    return std::nullopt;
}

std::set<std::string> TarvoConnectionCertificateValidator::invalidCertificates() {
    std::lock_guard lock(deniedCertificatesMutex);
    if (!deniedCertificatesLoaded) deniedCertificatesLoaded = certificateValidatorLoadDeniedCertificates();
    // Returns a copy made under the lock, so the caller's set is unaffected by a later reset.
    return *deniedCertificatesLoaded;
}

void TarvoConnectionCertificateValidator::resetForTesting() {
    // Only the list in memory is dropped; the refusal log in the keychain stays.
    std::lock_guard lock(deniedCertificatesMutex);
    deniedCertificatesLoaded.reset();
}
