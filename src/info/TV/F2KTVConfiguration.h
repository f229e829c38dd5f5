#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The TV stream's configuration as the media-configuration endpoint answers it: only
// "result" . "liveStream" . "stream3G" is read ("liveStream" must be a non-empty object).
class F2KTVConfiguration {
public:
    static constexpr const char* kPhonePath = "/mobapi/v2/iphone/media/tv/config?region=us";
    static constexpr const char* kPadPath = "/mobapi/v2/ipad/media/tv/config?region=us";
    // The deployment setting and media-settings key of the endpoint's base address.
    static constexpr const char* kBaseUrlKey = "TVConfigurationBaseURL";

    // The stream's address; none when the body is not JSON, lacks the path, the stream is empty,
    // or its address is neither http nor https (nothing else is played).
    static std::optional<std::string> streamAddress(const char* data, std::size_t length);
    // The configuration's address under `base` (scheme and host, no trailing '/').
    static std::string configurationUrl(const std::string& base, bool pad);
};
