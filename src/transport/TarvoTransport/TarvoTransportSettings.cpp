/*
 * Keeps one process-wide set of transport settings behind a mutex and fills it on first use,
 * laying the merged "config-transport" values over built-in defaults. Getters return copies, and
 * setters change only the set in memory, without writing to the configuration. Both go through one
 * helper that locks, loads if needed and then runs the access. A reset drops the set, so the next
 * access reads the configuration again and earlier overrides are lost.
 */
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

#include <mutex>
#include <optional>

#include "src/foundation/kxlib/F2Config.h"

namespace {

// The initial values are the defaults, and they survive for keys that are absent or hold another
// kind of value.
struct TransportSettingsValues {
    std::string defaultGatewayHost = "gateway.kestrolan.com";
    std::string keychainAccessGroupPrefix = "KXA";
    std::uint32_t passwordHashIterations = 100000;
    // 64 * 1024 * 1024 gives 67108864 bytes.
    std::uint32_t maxPayloadLength = 64u * 1024u * 1024u;
    std::string gatewayCaFile;
    std::vector<std::string> deniedCertificateFiles;
    std::string notifyServiceCertificateFile = "certificates/notify-service.pem";
    std::string notifyEncodedForService = "dunttvgmvmc3866";
};

std::mutex transportSettingsMutex;  // guards transportSettingsLoaded
// Empty until the first getter or setter runs, and again after a reset.
std::optional<TransportSettingsValues> transportSettingsLoaded;

// Runs with the settings lock held, so nothing called from here may use the public getters or
// setters.
TransportSettingsValues transportSettingsFromConfig() {
    TransportSettingsValues values;
    const platform::Value config = F2Config::dictionaryForMergedConfigWithName("config-transport");
    // The test is for a string, not for its content: an empty string in the configuration replaces
    // the default.
    if (const auto* host = config["gatewayDefaultHost"].string()) values.defaultGatewayHost = *host;
    if (const auto* prefix = config["keychainAccessGroupPrefix"].string()) values.keychainAccessGroupPrefix = *prefix;
    // Zero, negative and non-integer values are ignored, so a configured 0 leaves the count at
    // 100000.
    if (config["passwordHashIterations"].isInteger() && config["passwordHashIterations"].intValue() > 0)
        values.passwordHashIterations = static_cast<std::uint32_t>(config["passwordHashIterations"].intValue());
    if (config["maxPayloadLength"].isInteger() && config["maxPayloadLength"].intValue() > 0)
        values.maxPayloadLength = static_cast<std::uint32_t>(config["maxPayloadLength"].intValue());
    if (const auto* caFile = config["gatewayCaFile"].string()) values.gatewayCaFile = *caFile;
    if (const auto* names = config["deniedCertificateFiles"].arrayPtr()) {
        // Elements that are not strings are skipped one by one; the others keep their order.
        for (const auto& name : *names)
            if (const auto* text = name.string()) values.deniedCertificateFiles.push_back(*text);
    }
    if (const auto* name = config["notifyServiceCertificateFile"].string()) values.notifyServiceCertificateFile = *name;
    if (const auto* tag = config["notifyEncodedForService"].string()) values.notifyEncodedForService = *tag;
    return values;
}

// Runs `use` on the loaded values with the lock held.
template <typename Use>
auto withTransportSettings(Use use) {
    // The mutex is not recursive, so the passed function must not call another setting's accessor.
    // Threads arriving during the first load wait here until it is done.
    std::lock_guard lock(transportSettingsMutex);
    if (!transportSettingsLoaded) transportSettingsLoaded = transportSettingsFromConfig();
    // The plain auto return type yields a value, not a reference, so the copy is made before the
    // lock is released.
    return use(*transportSettingsLoaded);
}

}  // namespace

// Takes the lock for this one value only. Two getters called in a row may see a setter's change in
// between.
std::string TarvoTransportSettings::defaultGatewayHost() {
    return withTransportSettings([](auto& v) { return v.defaultGatewayHost; });
}
std::string TarvoTransportSettings::keychainAccessGroupPrefix() {
    return withTransportSettings([](auto& v) { return v.keychainAccessGroupPrefix; });
}
std::uint32_t TarvoTransportSettings::passwordHashIterations() {
    return withTransportSettings([](auto& v) { return v.passwordHashIterations; });
}
std::uint32_t TarvoTransportSettings::maxPayloadLength() {
    return withTransportSettings([](auto& v) { return v.maxPayloadLength; });
}
std::string TarvoTransportSettings::gatewayCaFile() {
    return withTransportSettings([](auto& v) { return v.gatewayCaFile; });
}
std::vector<std::string> TarvoTransportSettings::deniedCertificateFiles() {
    return withTransportSettings([](auto& v) { return v.deniedCertificateFiles; });
}
std::string TarvoTransportSettings::notifyServiceCertificateFile() {
    return withTransportSettings([](auto& v) { return v.notifyServiceCertificateFile; });
}
std::string TarvoTransportSettings::notifyEncodedForService() {
    return withTransportSettings([](auto& v) { return v.notifyEncodedForService; });
}

// Setting a value loads the configuration first if needed. The override therefore lands on top of
// the configured values and is not overwritten by a later first load.
void TarvoTransportSettings::setDefaultGatewayHost(std::string host) {
    withTransportSettings([&](auto& v) { v.defaultGatewayHost = std::move(host); });
}
void TarvoTransportSettings::setKeychainAccessGroupPrefix(std::string prefix) {
    withTransportSettings([&](auto& v) { v.keychainAccessGroupPrefix = std::move(prefix); });
}
void TarvoTransportSettings::setPasswordHashIterations(std::uint32_t iterations) {
    withTransportSettings([&](auto& v) { v.passwordHashIterations = iterations; });
}
void TarvoTransportSettings::setMaxPayloadLength(std::uint32_t bytes) {
    withTransportSettings([&](auto& v) { v.maxPayloadLength = bytes; });
}
void TarvoTransportSettings::setGatewayCaFile(std::string path) {
    withTransportSettings([&](auto& v) { v.gatewayCaFile = std::move(path); });
}
// Replaces the whole list, including the names that came from the configuration.
void TarvoTransportSettings::setDeniedCertificateFiles(std::vector<std::string> names) {
    withTransportSettings([&](auto& v) { v.deniedCertificateFiles = std::move(names); });
}
void TarvoTransportSettings::setNotifyServiceCertificateFile(std::string name) {
    withTransportSettings([&](auto& v) { v.notifyServiceCertificateFile = std::move(name); });
}
void TarvoTransportSettings::setNotifyEncodedForService(std::string tag) {
    withTransportSettings([&](auto& v) { v.notifyEncodedForService = std::move(tag); });
}
void TarvoTransportSettings::resetForTesting() {
    // Locks directly, because the helper would load the configuration only for it to be thrown
    // away.
    std::lock_guard lock(transportSettingsMutex);
    transportSettingsLoaded.reset();
}
