/*
 * Holds the media service addresses and CA file path in one process-wide record, filled from the
 * merged configuration on first use. Getters and setters reach it through withNewsMediaSettings,
 * which locks, loads if needed and runs the given function on the record. Since loading comes
 * before a setter's change, a value set early is not overwritten by the configuration later.
 */
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"

#include <mutex>
#include <optional>

#include "platform/foundation/PropertyList.h"
#include "src/foundation/kxlib/F2Config.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

struct NewsMediaSettingsValues {
    std::string videoServiceBaseUrl;
    std::string multimediaServiceBaseUrl;
    std::string mediaCaFile;
    std::string tvConfigurationBaseUrl;
};

std::mutex newsMediaSettingsMutex;  // guards newsMediaSettingsLoaded
std::optional<NewsMediaSettingsValues> newsMediaSettingsLoaded;

std::string newsMediaHttpsOnly(const std::string& key, const std::string& url) {
    if (url.empty() || url.rfind("https://", 0) == 0) return url;
    KXLOG_WARN(KXConsoleCategory::NEWS, "Refused %s %s: only https is used", key, url);
    return {};
}

// A key that yields no string leaves the current value alone, so a partial file changes only what
// it names. A refused URL does count as a value: it replaces the earlier one with an empty string.
void newsMediaSettingsApply(NewsMediaSettingsValues& values, const platform::Value& config) {
    if (const auto* url = config["videoServiceBaseUrl"].string())
        values.videoServiceBaseUrl = newsMediaHttpsOnly("videoServiceBaseUrl", *url);
    if (const auto* url = config["multimediaServiceBaseUrl"].string())
        values.multimediaServiceBaseUrl = newsMediaHttpsOnly("multimediaServiceBaseUrl", *url);
    if (const auto* path = config["mediaCaFile"].string()) values.mediaCaFile = *path;
    if (const auto* url = config["tvConfigurationBaseUrl"].string())
        values.tvConfigurationBaseUrl = newsMediaHttpsOnly("tvConfigurationBaseUrl", *url);
}

// `use` runs with the mutex held, so it must not call back into F2NewsMediaServiceSettings, which
// would lock again. The plain `auto` return type gives callers a copy and not a reference into the
// guarded record.
template <typename Use>
auto withNewsMediaSettings(Use use) {
    std::lock_guard lock(newsMediaSettingsMutex);
    if (!newsMediaSettingsLoaded) {
        newsMediaSettingsLoaded.emplace();
        newsMediaSettingsApply(*newsMediaSettingsLoaded, F2Config::dictionaryForMergedConfigWithName("config-news"));
    }
    return use(*newsMediaSettingsLoaded);
}

}  // namespace

std::string F2NewsMediaServiceSettings::videoServiceBaseUrl() {
    return withNewsMediaSettings([](auto& v) { return v.videoServiceBaseUrl; });
}

std::string F2NewsMediaServiceSettings::multimediaServiceBaseUrl() {
    return withNewsMediaSettings([](auto& v) { return v.multimediaServiceBaseUrl; });
}

std::string F2NewsMediaServiceSettings::mediaCaFile() {
    // Copied out first so that the gateway's path is asked for after the lock is released.
    const std::string own = withNewsMediaSettings([](auto& v) { return v.mediaCaFile; });
    return own.empty() ? TarvoTransportSettings::gatewayCaFile() : own;
}

std::string F2NewsMediaServiceSettings::tvConfigurationBaseUrl() {
    return withNewsMediaSettings([](auto& v) { return v.tvConfigurationBaseUrl; });
}

void F2NewsMediaServiceSettings::setTvConfigurationBaseUrl(std::string url) {
    withNewsMediaSettings([&](auto& v) { v.tvConfigurationBaseUrl = newsMediaHttpsOnly("tvConfigurationBaseUrl", url); });
}

bool F2NewsMediaServiceSettings::applyConfigurationFile(const std::string& path) {
    // The file is read before the lock is taken, and one that is not a dictionary leaves the
    // settings unchanged.
    const auto config = platform::PropertyList::tryReadFile(path);
    if (!config || !config->isDictionary()) return false;
    withNewsMediaSettings([&](auto& v) { newsMediaSettingsApply(v, *config); });
    return true;
}

void F2NewsMediaServiceSettings::setVideoServiceBaseUrl(std::string url) {
    withNewsMediaSettings([&](auto& v) { v.videoServiceBaseUrl = newsMediaHttpsOnly("videoServiceBaseUrl", url); });
}

void F2NewsMediaServiceSettings::setMultimediaServiceBaseUrl(std::string url) {
    withNewsMediaSettings([&](auto& v) { v.multimediaServiceBaseUrl = newsMediaHttpsOnly("multimediaServiceBaseUrl", url); });
}

// An empty path brings back the gateway's CA file, as mediaCaFile() falls back to it.
void F2NewsMediaServiceSettings::setMediaCaFile(std::string path) {
    withNewsMediaSettings([&](auto& v) { v.mediaCaFile = std::move(path); });
}

void F2NewsMediaServiceSettings::resetForTesting() {
    std::lock_guard lock(newsMediaSettingsMutex);
    // Drops values made by setters or applied files too; the next access reads the configuration
    // again.
    newsMediaSettingsLoaded.reset();
}
