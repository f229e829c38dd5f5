#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

class F2NewsKestrolanMultimediaRequest;

// One multimedia embed code and what its lookup found. Only the multimedia request makes them.
class F2NewsMultimediaAttachment {
public:
    static constexpr const char* kParseErrorDomain =
        "F2NewsKestrolanMultimediaRequest parsing error: retrival of Multimedia video details did not return valid json data.";
    static constexpr const char* kDeliveryUrlKey = "iPhoneDeliveryURL";

    const std::string& kestrolanId() const { return m_kestrolanId; }  // the embed code
    const std::string& tagId() const { return m_tagId; }              // the caller's, carried along
    const std::string& headLine() const { return m_headLine; }
    const std::string& thumbnailURL() const { return m_thumbnailURL; }
    const std::string& deliveryURL() const { return m_deliveryURL; }

    // Fills the attachment from a multimedia reply: "headline", the widest image under 320 by 320
    // (the first of equal widths; empty when none), the delivery URL. A body that is no JSON leaves
    // the attachment as it was and returns the code-3 error (user info "webRequestData").
    std::optional<platform::Error> parseReply(std::string_view body);

    // Tests and fuzzing only: an attachment as the multimedia request makes it.
    static F2NewsMultimediaAttachment createForTesting(std::string kestrolanId, std::string tagId) {
        return F2NewsMultimediaAttachment(std::move(kestrolanId), std::move(tagId));
    }

private:
    friend class F2NewsKestrolanMultimediaRequest;

    F2NewsMultimediaAttachment(std::string kestrolanId, std::string tagId)
        : m_kestrolanId(std::move(kestrolanId)), m_tagId(std::move(tagId)) {}

    std::string m_kestrolanId;
    std::string m_tagId;
    std::string m_headLine;
    std::string m_thumbnailURL;
    std::string m_deliveryURL;
};
