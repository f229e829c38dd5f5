/*
 * Keeps one process-wide set of upload settings: built-in defaults, overlaid by the bundle's
 * configuration at the first access. Getters and setters all go through withWidebandSettings,
 * which loads the values if needed and holds the mutex meanwhile. Setters and
 * applyConfigurationFile change only the copy in memory, so resetForTesting undoes them by
 * dropping that copy.
 */
#include "src/upload/TarvoWidebandSettings.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/foundation/kxlib/F2Config.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

// These defaults stand for each key the configuration lacks. An empty uploadCaFile is meaningful:
// the getter then falls back to the gateway's file.
struct WidebandSettingsValues {
    std::string productionUploadEndpoint = "https://upload.kestrolan.com/upload";
    std::string betaUploadEndpoint = "https://upload-beta.kestrolan.com/upload";
    std::string uploadCaFile;
    std::vector<std::string> trustedRootFiles = {"certificates/wideband-root-1.pem", "certificates/wideband-root-2.pem",
                                                 "certificates/wideband-microsession-ca.pem"};
    std::string oidArc = "1.3.6.1.4.1.32473";
};

std::mutex widebandSettingsMutex;  // guards widebandSettingsLoaded
std::optional<WidebandSettingsValues> widebandSettingsLoaded;

// Each key is taken by itself: one that is missing or of the wrong type leaves the value as it
// was, so a file with a single key changes a single setting.
void widebandSettingsApply(WidebandSettingsValues& values, const platform::Value& config) {
    if (const auto* url = config["productionUploadEndpoint"].string()) values.productionUploadEndpoint = *url;
    if (const auto* url = config["betaUploadEndpoint"].string()) values.betaUploadEndpoint = *url;
    if (const auto* path = config["uploadCaFile"].string()) values.uploadCaFile = *path;
    if (const auto* files = config["trustedRootFiles"].arrayPtr()) {
        std::vector<std::string> names;
        for (const auto& file : *files)
            if (const auto* text = file.string()) names.push_back(*text);
        // Entries that are not text are dropped before the count, so a list of three with one
        // number in it leaves two names and the earlier list stays whole.
        if (names.size() == 3) values.trustedRootFiles = names;
    }
    // An empty arc is ignored, whereas an empty uploadCaFile above is accepted, because there it
    // selects the fallback.
    if (const auto* arc = config["oidArc"].string(); arc && !arc->empty()) values.oidArc = *arc;
}

WidebandSettingsValues widebandSettingsFromConfig() {
    WidebandSettingsValues values;
    widebandSettingsApply(values, F2Config::dictionaryForMergedConfigWithName("config-wideband"));
    return values;
}

// The mutex is held while use runs and is not recursive, so use must not call another accessor of
// this class. The plain auto return type makes getters hand out copies, which stay valid after the
// lock is released.
template <typename Use>
auto withWidebandSettings(Use use) {
    std::lock_guard lock(widebandSettingsMutex);
    if (!widebandSettingsLoaded) widebandSettingsLoaded = widebandSettingsFromConfig();
    return use(*widebandSettingsLoaded);
}

}  // namespace

std::string TarvoWidebandSettings::productionUploadEndpoint() {
    return withWidebandSettings([](auto& v) { return v.productionUploadEndpoint; });
}
std::string TarvoWidebandSettings::betaUploadEndpoint() {
    return withWidebandSettings([](auto& v) { return v.betaUploadEndpoint; });
}
std::string TarvoWidebandSettings::uploadCaFile() {
    const std::string own = withWidebandSettings([](auto& v) { return v.uploadCaFile; });
    // The gateway's settings are asked after the lock is released.
    return own.empty() ? TarvoTransportSettings::gatewayCaFile() : own;
}
std::vector<std::string> TarvoWidebandSettings::trustedRootFiles() {
    return withWidebandSettings([](auto& v) { return v.trustedRootFiles; });
}
std::string TarvoWidebandSettings::oidArc() {
    return withWidebandSettings([](auto& v) { return v.oidArc; });
}

std::vector<std::string> TarvoWidebandSettings::trustedRootPems() {
    std::vector<std::string> pems;
    const auto bundlePath = platform::Bundle::main().path();
    for (const auto& name : trustedRootFiles()) {
        std::ifstream file(bundlePath / name, std::ios::binary);  // an absolute name stays as it is
        std::stringstream contents;
        if (file) contents << file.rdbuf();
        // Added even when empty, so that each text keeps the position of its name in
        // trustedRootFiles.
        pems.push_back(contents.str());
    }
    return pems;
}

void TarvoWidebandSettings::setProductionUploadEndpoint(std::string url) {
    withWidebandSettings([&](auto& v) { v.productionUploadEndpoint = std::move(url); });
}
void TarvoWidebandSettings::setBetaUploadEndpoint(std::string url) {
    withWidebandSettings([&](auto& v) { v.betaUploadEndpoint = std::move(url); });
}
void TarvoWidebandSettings::setUploadCaFile(std::string path) {
    withWidebandSettings([&](auto& v) { v.uploadCaFile = std::move(path); });
}
void TarvoWidebandSettings::setTrustedRootFiles(std::vector<std::string> files) {
    withWidebandSettings([&](auto& v) { v.trustedRootFiles = std::move(files); });
}
void TarvoWidebandSettings::setOidArc(std::string arc) {
    withWidebandSettings([&](auto& v) { v.oidArc = std::move(arc); });
}
bool TarvoWidebandSettings::applyConfigurationFile(const std::string& path) {
    // The file is read before the lock is taken. One that does not hold a dictionary also gives
    // false, and nothing has changed then.
    const auto config = platform::PropertyList::tryReadFile(path);
    if (!config || !config->isDictionary()) return false;
    withWidebandSettings([&](auto& v) { widebandSettingsApply(v, *config); });
    return true;
}

void TarvoWidebandSettings::resetForTesting() {
    std::lock_guard lock(widebandSettingsMutex);
    widebandSettingsLoaded.reset();
}
