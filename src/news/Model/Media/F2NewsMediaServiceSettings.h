#pragma once

#include <string>

// Where the media services of stories live ("config-news": "videoServiceBaseUrl",
// "multimediaServiceBaseUrl", "mediaCaFile"), and the TV stream's configuration endpoint
// ("tvConfigurationBaseUrl", empty unless a settings file names it). A base URL that is not https is refused (logged)
// and reads as empty, so no request goes out in the clear. The CA file defaults to the gateway's.
// Thread-safe.
class F2NewsMediaServiceSettings {
public:
    F2NewsMediaServiceSettings() = delete;

    static std::string videoServiceBaseUrl();
    static std::string multimediaServiceBaseUrl();
    static std::string mediaCaFile();
    static std::string tvConfigurationBaseUrl();

    // Applies the keys a property-list file holds (as kxa-gateway writes them); false when the
    // file cannot be read.
    static bool applyConfigurationFile(const std::string& path);
    static void setVideoServiceBaseUrl(std::string url);
    static void setMultimediaServiceBaseUrl(std::string url);
    static void setMediaCaFile(std::string path);
    static void setTvConfigurationBaseUrl(std::string url);
    // Back to the configuration's values.
    static void resetForTesting();
};
