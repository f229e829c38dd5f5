/*
 * Fetches one news story by suid and converts the reply into an F2NewsStory. The controller's
 * callbacks run through the returned task, parse on the delivering thread and pass the story or
 * the error to the main thread. Static converters build the story part by part and lean on small
 * readers that replace a missing or wrongly typed value with an empty string, an empty list, 0 or
 * false, so a sparse reply still gives a story.
 */
#include "src/news/Model/Requester/F2NewsStoryRequester.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/news/API/F2NewsStoryRequest.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"

namespace {

// A caller already on the main thread gets the block run inside this call; from elsewhere it runs
// when the main queue reaches it.
void f2NewsOnMain(std::function<void()> block) {
    auto main = platform::dispatch::Queue::main();
    if (main->isCurrent()) {
        block();
    } else {
        main->async(std::move(block));
    }
}

std::string f2NewsString(const platform::Value& value) {
    const std::string* s = value.string();
    return s ? *s : std::string();
}

// The type is tested before converting, so a text such as "true" reads as false instead of being
// interpreted.
bool f2NewsBool(const platform::Value& value) { return (value.isBool() || value.isNumber()) && value.boolValue(); }

// 0 is both a real value and the answer for a missing or textual one, which matters where 0 has a
// meaning, as in attachment types.
std::int64_t f2NewsInteger(const platform::Value& value) { return value.isNumber() || value.isBool() ? value.intValue() : 0; }

const platform::Value::Array& f2NewsArray(const platform::Value& value) {
    // Static because the function returns a reference, which must stay valid after the return. For
    // a real array the reference points into value, so value has to outlive its use.
    static const platform::Value::Array empty;
    const auto* array = value.arrayPtr();
    return array ? *array : empty;
}

}  // namespace

std::shared_ptr<F2NewsStoryRequester> F2NewsStoryRequester::create(std::shared_ptr<F2DataRequester> dataRequester) {
    return std::make_shared<F2NewsStoryRequester>(std::move(dataRequester));
}

F2NewsStoryRequester::F2NewsStoryRequester(std::shared_ptr<F2DataRequester> dataRequester)
    : dataRequester_(std::move(dataRequester)) {}

std::shared_ptr<F2AsyncTask> F2NewsStoryRequester::requestStoryForSuid(const std::string& suid, bool force,
                                                                       bool isAutoDownload, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    auto controller = F2DataRequesterController::create(dataRequester_);
    controller->setStaleTimeInSeconds(kStaleTimeSeconds);
    auto request = F2NewsStoryRequest::create(suid, isAutoDownload);
    controller->execute(
        request,
        [task, suid, success](const F2DataRequester::Request&, const platform::Value& response, platform::Date date,
                              bool fromCache) {
            // Captures by reference, so the block has to finish inside execute. What goes to the
            // main queue is captured by value, because the response and date parameters may be
            // gone by then.
            task->execute([&] {
                auto story = newsStoryFromResponseDictionary(response, suid);
                f2NewsOnMain([success, story, fromCache, date] {
                    if (success) success(story, fromCache, date);
                });
            });
        },
        [task, fail](const F2DataRequester::Request&, const std::string& message, int code) {
            task->execute([&] {
                // The message itself becomes the error's domain, next to its code.
                platform::Error error(message, code);
                f2NewsOnMain([fail, error] {
                    if (fail) fail(error);
                });
            });
        },
        force);
    return task;
}

std::shared_ptr<F2NewsStory> F2NewsStoryRequester::newsStoryFromResponseDictionary(const platform::Value& response,
                                                                                   const std::string& suid) {
    auto story = F2NewsStory::create();
    const platform::Value& reply = response["getStoryResponse"];
    // The suid is the one asked for, not one read from the reply, so the story stays tied to its
    // request.
    story->suid = suid;
    story->url = f2NewsString(reply["url"]);
    story->wireId = static_cast<std::uint32_t>(f2NewsInteger(reply["wireId"]));
    story->wireMnemonic = f2NewsString(reply["wireMnemonic"]);
    story->headline = f2NewsString(reply["headline"]);
    story->body = f2NewsString(reply["htmlContent"]);
    story->plainBody = f2NewsString(reply["plainContent"]);
    story->links = newsLinksFromLinksArray(reply["links"]);
    story->images = newsImagesFromImageArray(reply["images"]);
    story->attachments = newsAttachmentsFromAttachmentsArray(reply["attachments"]);
    story->videos = newsVideosFromVideosArray(reply["videos"]);
    story->setMetadata(newsMetadataFromMetadataDictionary(reply["metadata"]));
    story->wireClassAttributes = newsWireClassAttributesFromWireClassAttributesDictionary(reply["wireClassAttributes"]);
    return story;
}

std::vector<F2NewsStoryLink> F2NewsStoryRequester::newsLinksFromLinksArray(const platform::Value& links) {
    std::vector<F2NewsStoryLink> result;
    result.reserve(f2NewsArray(links).size());
    for (const auto& element : f2NewsArray(links)) {
        const auto* content = element["content"].dictionaryPtr();
        // Without a first entry there is nothing to read below, so the element is skipped.
        if (!content || content->empty()) continue;
        F2NewsStoryLink link;
        // The type is the key and not a field: content {"a": x} gives contentType a and content x.
        // Further entries of the same dictionary are ignored.
        link.contentType = content->begin()->first;
        link.content = content->begin()->second;
        link.tagId = f2NewsString(element["tagId"]);
        result.push_back(std::move(link));
    }
    return result;
}

std::vector<F2NewsStoryImage> F2NewsStoryRequester::newsImagesFromImageArray(const platform::Value& images) {
    std::vector<F2NewsStoryImage> result;
    result.reserve(f2NewsArray(images).size());
    for (const auto& element : f2NewsArray(images)) {
        // Positional values must follow the member order of F2NewsStoryImage. They are all
        // strings, so the compiler would not notice a swapped pair.
        result.push_back(F2NewsStoryImage{f2NewsString(element["id"]), f2NewsString(element["tagId"]),
                                          f2NewsString(element["caption"]), f2NewsString(element["description"])});
    }
    return result;
}

std::vector<F2NewsStoryAttachment> F2NewsStoryRequester::newsAttachmentsFromAttachmentsArray(
    const platform::Value& attachments) {
    std::vector<F2NewsStoryAttachment> result;
    result.reserve(f2NewsArray(attachments).size());
    for (const auto& element : f2NewsArray(attachments)) {
        // Type 0 keeps the reply's id and description, type 4 gets a prefixed id and a fixed
        // description, and others are dropped: types 0, 1, 4 give two attachments. A missing type
        // reads as 0.
        const auto type = f2NewsInteger(element["type"]);
        F2NewsStoryAttachment attachment;
        attachment.extension = f2NewsString(element["extension"]);
        attachment.tagId = f2NewsString(element["tagId"]);
        if (type == 0) {
            attachment.type = 0;
            attachment.attachmentId = f2NewsString(element["id"]);
            attachment.attachmentDescription = f2NewsString(element["description"]);
        } else if (type == 4) {
            attachment.type = 4;
            // An id of "123" becomes "CF_123", which keeps it apart from a type 0 attachment with
            // id "123".
            attachment.attachmentId = "CF_" + element["id"].stringValue();
            attachment.attachmentDescription = "Company Filings Document";
        } else {
            continue;
        }
        result.push_back(std::move(attachment));
    }
    return result;
}

std::vector<F2NewsStoryVideo> F2NewsStoryRequester::newsVideosFromVideosArray(const platform::Value& videos) {
    std::vector<F2NewsStoryVideo> result;
    result.reserve(f2NewsArray(videos).size());
    for (const auto& element : f2NewsArray(videos)) {
        // An absent type reads as 0 and is skipped here, unlike in the attachments, where 0 is
        // accepted.
        if (f2NewsInteger(element["type"]) != 2) continue;
        result.push_back(F2NewsStoryVideo{f2NewsString(element["id"]), f2NewsString(element["extension"]),
                                          f2NewsString(element["description"]), f2NewsString(element["tagId"])});
    }
    return result;
}

std::shared_ptr<F2NewsStoryMetadata> F2NewsStoryRequester::newsMetadataFromMetadataDictionary(const platform::Value& metadata) {
    auto result = F2NewsStoryMetadata::create();
    result->isQJ = f2NewsBool(metadata["isQJ"]);
    // The authors are kept as the raw array; anything else in their place leaves the field as
    // create made it.
    if (metadata["authors"].isArray()) result->authors = metadata["authors"];
    // A timestamp that is absent or not text is not parsed and the field stays untouched.
    if (const auto* text = metadata["timestamp"].string()) result->timestamp = NSDateKXAdditions::dateFromISO8601DateString(*text);
    result->isBookmarked = f2NewsBool(metadata["isBookmarked"]);
    result->isKestrolanNewsExclusive = f2NewsBool(metadata["isKestrolanNewsExclusive"]);
    result->isMarketMover = f2NewsBool(metadata["isMarketMover"]);
    return result;
}

F2NewsStoryWireClassAttributes F2NewsStoryRequester::newsWireClassAttributesFromWireClassAttributesDictionary(
    const platform::Value& attributes) {
    // A reply without wire class attributes gives false for all four flags.
    F2NewsStoryWireClassAttributes result;
    result.isContentTransferable = f2NewsBool(attributes["isContentTransferable"]);
    result.isClickableHeadline = f2NewsBool(attributes["isClickableHeadline"]);
    result.isServeFromWeb = f2NewsBool(attributes["isServeFromWeb"]);
    result.isDisplayBrowser = f2NewsBool(attributes["isDisplayBrowser"]);
    return result;
}
