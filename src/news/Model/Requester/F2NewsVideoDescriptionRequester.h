#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

class F2AsyncTask;
class F2NewsURLRequester;
struct F2NewsVideoDescription;

inline constexpr const char* kF2NewsVideoDescriptionRequesterErrorDomain = "F2NewsVideoDescriptionRequester";
inline constexpr int kF2NewsVideoDescriptionRequesterErrorInvalidId = -1;

// Turns a video id into its description: a GET of <media service>/mobapi/v2/<device type>/media/video/<id>
// through the URL requester, the JSON read on the main thread. A reply without a usable "result"
// fails with the invalid-id error (the auto-downloader skips those silently); every outcome on the
// main thread.
class F2NewsVideoDescriptionRequester {
public:
    using Success = std::function<void(const F2NewsVideoDescription& description, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;

    // `baseUrl` none: the configured video service.
    static std::shared_ptr<F2NewsVideoDescriptionRequester> create(std::shared_ptr<F2NewsURLRequester> urlRequester,
                                                                   std::string deviceType,
                                                                   std::optional<std::string> baseUrl = std::nullopt);
    F2NewsVideoDescriptionRequester(std::shared_ptr<F2NewsURLRequester> urlRequester, std::string deviceType, std::string baseUrl);

    std::shared_ptr<F2AsyncTask> requestVideoDescriptionForId(const std::string& videoId, bool force, Success success, Failure fail);
    // None with the JSON error, or none without one when the JSON has no usable "result".
    static std::optional<F2NewsVideoDescription> videoDescriptionFromResponse(const platform::Data& data, const std::string& videoId,
                                                                              std::optional<platform::Error>* error);
    std::string urlForVideoId(const std::string& videoId) const;

    const std::shared_ptr<F2NewsURLRequester>& urlRequester() const { return urlRequester_; }
    const std::string& deviceType() const { return deviceType_; }

private:
    std::shared_ptr<F2NewsURLRequester> urlRequester_;
    std::string deviceType_;
    std::string baseUrl_;
};
