/*
 * Turns JSON replies into video details by two routes: a static factory that builds a description
 * from the first entry of a result list, and an in-place parser that refills an existing
 * attachment. Both read their fields through file-local helpers that treat a missing key and a
 * value of the wrong type alike, so odd fields leave gaps instead of failing the reply. An error
 * object arises from a body that does not parse or, in the factory, from JSON that is not a
 * dictionary.
 */
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"

#include "platform/foundation/JsonSerialization.h"

namespace {

std::optional<std::string> stringAt(const platform::Value& value, std::string_view key) {
    const auto* found = value.find(key);
    if (!found || !found->string()) return std::nullopt;
    return *found->string();
}

// The fallback of 0 can never win the image choice in parseReply, where a width has to exceed a
// best that starts at 0.
int intAt(const platform::Value& value, std::string_view key) {
    const auto* found = value.find(key);
    return found && found->isNumber() ? static_cast<int>(found->intValue()) : 0;
}

}  // namespace

std::optional<F2NewsVideoDescription> F2NewsVideoDescription::fromResponse(std::string_view body, const std::string& videoId,
                                                                           std::optional<platform::Error>* error) {
    if (error) error->reset();
    const auto json = platform::JsonSerialization::tryParse(body);
    if (!json || !json->isDictionary()) {
        if (error) *error = platform::Error("NSCocoaErrorDomain", 3840, platform::Value::dictionary({{"NSDebugDescription", "No JSON object"}}));
        return std::nullopt;
    }
    const auto* result = json->find("result");
    if (!result || !result->arrayPtr() || result->arrayPtr()->empty()) return std::nullopt;
    const auto& first = (*result)[std::size_t{0}];
    if (!first.isDictionary()) return std::nullopt;
    F2NewsVideoDescription description;
    description.videoId = videoId;
    description.headline = stringAt(first, "name");
    if (const auto* formats = first.find("formats"); formats && formats->arrayPtr() && !formats->arrayPtr()->empty()) {
        const auto& format = (*formats)[std::size_t{0}];
        if (format.isDictionary()) description.deliveryUrl = stringAt(format, "deliveryUrl");
    }
    // An image dictionary without a url still gives a thumbnail, with an empty url; no thumbnail
    // means there was no such dictionary.
    if (const auto* image = first.find("image"); image && image->isDictionary())
        description.thumbnailDescription = F2NewsVideoThumbnailDescription{stringAt(*image, "url").value_or(""), 0, 0};
    return description;
}

std::optional<platform::Error> F2NewsMultimediaAttachment::parseReply(std::string_view body) {
    const auto json = platform::JsonSerialization::tryParse(body);
    // This return has to stay ahead of the first member write, or a broken body would wipe earlier
    // values. JSON that parses but is no dictionary is not an error: it empties the three
    // looked-up fields.
    if (!json) {
        return platform::Error(kParseErrorDomain, 3,
                               platform::Value::dictionary({{"webRequestData", platform::Data(body.begin(), body.end())}}));
    }
    const platform::Value& reply = *json;
    m_headLine = reply.isDictionary() ? stringAt(reply, "headline").value_or("") : "";
    m_thumbnailURL.clear();
    int best = 0;
    if (const auto* images = reply.isDictionary() ? reply.find("images") : nullptr; images && images->arrayPtr()) {
        for (const auto& image : *images->arrayPtr()) {
            if (!image.isDictionary()) continue;
            const int width = intAt(image, "width");
            const int height = intAt(image, "height");
            // With heights of 200 and widths 100, 300, 300 and 640, the 100 is taken, then the
            // first 300; the second 300 does not exceed best and 640 breaks the bound. A missing
            // height reads as 0 and passes.
            if (width > best && width < 320 && height < 320) {
                best = width;
                m_thumbnailURL = stringAt(image, "url").value_or("");
            }
        }
    }
    m_deliveryURL = reply.isDictionary() ? stringAt(reply, kDeliveryUrlKey).value_or("") : "";
    return std::nullopt;
}
