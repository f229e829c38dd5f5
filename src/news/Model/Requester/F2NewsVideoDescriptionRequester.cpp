/*
 * Builds the address of a video's description, loads it through the URL requester and parses the
 * bytes into a description. Both blocks handed to that requester run on the main thread, so the
 * parsing and the caller's blocks do too. A load that succeeds can still end in the failure block,
 * when the body is not valid JSON or names no video.
 */
#include "src/news/Model/Requester/F2NewsVideoDescriptionRequester.h"

#include "platform/foundation/Url.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/Model/Requester/F2NewsURLRequester.h"

std::shared_ptr<F2NewsVideoDescriptionRequester> F2NewsVideoDescriptionRequester::create(std::shared_ptr<F2NewsURLRequester> urlRequester,
                                                                                         std::string deviceType,
                                                                                         std::optional<std::string> baseUrl) {
    // The configured address is read only when no base is given; an empty string counts as given
    // and is used as it is.
    return std::make_shared<F2NewsVideoDescriptionRequester>(std::move(urlRequester), std::move(deviceType),
                                                             baseUrl ? *baseUrl : F2NewsMediaServiceSettings::videoServiceBaseUrl());
}

F2NewsVideoDescriptionRequester::F2NewsVideoDescriptionRequester(std::shared_ptr<F2NewsURLRequester> urlRequester,
                                                                 std::string deviceType, std::string baseUrl)
    : urlRequester_(std::move(urlRequester)), deviceType_(std::move(deviceType)), baseUrl_(std::move(baseUrl)) {}

std::string F2NewsVideoDescriptionRequester::urlForVideoId(const std::string& videoId) const {
    // An http base URL never leaves here: the request is refused as unsupported.
    const std::string base = baseUrl_.rfind("https://", 0) == 0 ? baseUrl_ : std::string();
    // Device type "phone" and id "42" give a path of /mobapi/v2/phone/media/video/42. Only the id
    // is percent-encoded; the base and device type go in unchanged, so a base ending in a slash
    // would double it.
    return base + "/mobapi/v2/" + deviceType_ + "/media/video/" + platform::Url::percentEncode(videoId);
}

std::optional<F2NewsVideoDescription> F2NewsVideoDescriptionRequester::videoDescriptionFromResponse(
    const platform::Data& data, const std::string& videoId, std::optional<platform::Error>* error) {
    // The view reads the bytes in place without copying and needs no terminating zero, as the
    // length is passed along.
    return F2NewsVideoDescription::fromResponse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), videoId,
                                                error);
}

std::shared_ptr<F2AsyncTask> F2NewsVideoDescriptionRequester::requestVideoDescriptionForId(const std::string& videoId, bool force,
                                                                                           Success success, Failure fail) {
    // Without a URL requester the caller gets a null task and neither block is called.
    if (!urlRequester_) return nullptr;
    return urlRequester_->execute(
        urlForVideoId(videoId), force,
        [videoId, success, fail](const platform::Data& data) {
            std::optional<platform::Error> error;
            const auto description = videoDescriptionFromResponse(data, videoId, &error);
            if (description) {
                // The URL requester hands over bytes alone, so fromCache is false even for a reply
                // held in its cache, and the date is the time of parsing.
                if (success) success(*description, false, platform::Date::now());
                return;
            }
            // Valid JSON without a usable "result" names no video: the invalid-id error.
            if (!error)
                error = platform::Error(kF2NewsVideoDescriptionRequesterErrorDomain, kF2NewsVideoDescriptionRequesterErrorInvalidId,
                                        platform::Value::dictionary({{"NSLocalizedDescription", "No video for id " + videoId}}));
            if (fail) fail(*error);
        },
        [fail](const platform::Error& error) {
            // Load errors pass through unchanged: a 404 arrives with the URL requester's domain
            // and code 404, distinct from the invalid-id error.
            if (fail) fail(error);
        });
}
