/*
 * Tests how replies about videos become a description or an attachment with a thumbnail. Both
 * tests feed JSON text straight to the parser, row by row, and cover complete replies, missing
 * parts, values of the wrong type and text that is not JSON. The description is built new from
 * each reply, whereas the attachment is an existing object that a failed parse must leave
 * unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"

namespace {

// There are three ways to end. A first result that is an object gives a description, even if its
// parts are missing. An object without a usable result gives neither description nor error. Text
// that is not a JSON object gives an error.
TEST(NewsVideoDescription, RepliesParseAsTheServiceSaysOrFailWithoutAnError) {
    const struct {
        const char* name;
        const char* body;
        bool described;
        // Taken from the first result and its first format: the full row expects "Open" and v.mp4,
        // not "2nd" or "x".
        std::optional<std::string> headline, delivery, thumbnail;
        bool error;
    } cases[] = {
        {"full", R"({"result":[{"name":"Open","formats":[{"deliveryUrl":"https://m/v.mp4"},{"deliveryUrl":"x"}],"image":{"url":"https://m/t.jpg"}},{"name":"2nd"}]})",
         true, "Open", "https://m/v.mp4", "https://m/t.jpg", false},
        {"no image, no formats", R"({"result":[{"name":"Bare","formats":[]}]})", true, "Bare", std::nullopt, std::nullopt, false},
        {"wrong types count as missing", R"({"result":[{"name":5,"formats":{"deliveryUrl":"x"},"image":"y"}]})", true, std::nullopt,
         std::nullopt, std::nullopt, false},
        {"empty result", R"({"result":[]})", false, {}, {}, {}, false},
        {"no result", R"({"other":1})", false, {}, {}, {}, false},
        {"result not an array", R"({"result":{"name":"x"}})", false, {}, {}, {}, false},
        {"not JSON", "<html>404</html>", false, {}, {}, {}, true},
        {"JSON but no object", "[1,2]", false, {}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::Error> error;
        const auto description = F2NewsVideoDescription::fromResponse(c.body, "VID-7", &error);
        EXPECT_EQ(description.has_value(), c.described);
        EXPECT_EQ(error.has_value(), c.error);
        // Rows without a description end here, since the checks below would read an empty
        // optional.
        if (!description) continue;
        EXPECT_EQ(description->videoId, "VID-7");
        EXPECT_EQ(description->headline, c.headline);
        EXPECT_EQ(description->deliveryUrl, c.delivery);
        EXPECT_EQ(description->thumbnailDescription.has_value(), c.thumbnail.has_value());
        if (description->thumbnailDescription) {
            EXPECT_EQ(description->thumbnailDescription->url, *c.thumbnail);
            // The reply gives just an address for the picture, so both sizes stay 0.
            EXPECT_EQ(description->thumbnailDescription->width, 0);
            EXPECT_EQ(description->thumbnailDescription->height, 0);
        }
    }
}

// Both sides must be under 320, and the widest picture left wins. Of the widths 100, 300 and 320
// that is 300, and a picture of 300 by 400 loses to one of 100 by 90 because it is too tall.
TEST(NewsMultimediaAttachment, TheWidestPictureUnder320By320IsTheThumbnail) {
    const struct {
        const char* name;
        const char* images;
        // The address of the expected picture; "" when none qualifies, as with 640 by 480 next to
        // a picture of size 0.
        const char* chosen;
    } cases[] = {
        {"100, 300, 320", R"([{"url":"a","width":100,"height":90},{"url":"b","width":300,"height":200},{"url":"c","width":320,"height":200}])", "b"},
        {"too tall", R"([{"url":"a","width":100,"height":90},{"url":"tall","width":300,"height":400}])", "a"},
        {"equal widths keep the first", R"([{"url":"first","width":300,"height":10},{"url":"second","width":300,"height":10}])", "first"},
        {"none qualifies", R"([{"url":"big","width":640,"height":480},{"url":"zero","width":0,"height":0}])", ""},
        {"sizes of another type count as 0", R"([{"url":"s","width":"300","height":1}])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto attachment = F2NewsMultimediaAttachment::createForTesting("EMBED1", "tag");
        const std::string body = std::string(R"({"headline":"Talk","iPhoneDeliveryURL":"https://m/d","images":)") + c.images + "}";
        // parseReply returns the error, so a false value here means success.
        EXPECT_FALSE(attachment.parseReply(body));
        EXPECT_EQ(attachment.thumbnailURL(), c.chosen);
        EXPECT_EQ(attachment.headLine(), "Talk");
        EXPECT_EQ(attachment.deliveryURL(), "https://m/d");
    }
    // Not JSON: the attachment stays as it was, the error carries the body.
    auto attachment = F2NewsMultimediaAttachment::createForTesting("EMBED1", "tag");
    // A first good reply fills the attachment, so the failed one has something it could have
    // overwritten.
    ASSERT_FALSE(attachment.parseReply(
        R"({"headline":"kept","iPhoneDeliveryURL":"kept.mp4","images":[{"url":"kept.jpg","width":10,"height":10}]})"));
    const auto error = attachment.parseReply("oops");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 3);
    EXPECT_EQ(error->domain, F2NewsMultimediaAttachment::kParseErrorDomain);
    EXPECT_EQ(attachment.headLine(), "kept");
    EXPECT_EQ(attachment.thumbnailURL(), "kept.jpg");
    EXPECT_EQ(attachment.deliveryURL(), "kept.mp4");
}

}  // namespace
