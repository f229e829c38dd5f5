#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

// The picture of a video; the video lookup gives no size, so both stay 0.
struct F2NewsVideoThumbnailDescription {
    std::string url;
    int width = 0;
    int height = 0;
};

// What the media service says of one video.
struct F2NewsVideoDescription {
    std::string videoId;  // the id asked for
    std::optional<std::string> headline;
    std::optional<std::string> deliveryUrl;
    std::optional<F2NewsVideoThumbnailDescription> thumbnailDescription;

    // The first entry of "result": "name", the first "formats" entry's "deliveryUrl", "image"."url".
    // None when the body is no JSON object (`error` then says why) or has no usable "result"
    // (`error` stays empty). Values of another type count as missing.
    static std::optional<F2NewsVideoDescription> fromResponse(std::string_view body, const std::string& videoId,
                                                              std::optional<platform::Error>* error = nullptr);
};

// One multimedia embed code and what its lookup found.
struct F2NewsMultimediaAttachment {
    std::string kestrolanId;  // the embed code
    std::string tagId;        // the caller's, carried along
    std::string headLine;
    std::string thumbnailURL;
    std::string deliveryURL;

    static constexpr const char* kParseErrorDomain =
        "F2NewsKestrolanMultimediaRequest parsing error: retrival of Multimedia video details did not return valid json data.";
    static constexpr const char* kDeliveryUrlKey = "iPhoneDeliveryURL";

    // Fills the attachment from a multimedia reply: "headline", the widest image under 320 by 320
    // (the first of equal widths; empty when none), the delivery URL. A body that is no JSON leaves
    // the attachment as it was and returns the code-3 error (user info "webRequestData").
    std::optional<platform::Error> parseReply(std::string_view body);
};
