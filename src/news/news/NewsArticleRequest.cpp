/*
 * Writes the JSON requests of the older story service and parses its story replies. One body
 * writer serves both the request sent and the cache key, and since the key lacks the auto-download
 * member, a story downloaded ahead and the same story opened later share one key. On the way back,
 * `initWithPayload` passes the bytes to `processResponse`, which fills the public fields of the
 * response. The global classes at the end reuse all of this and add the summary and a response
 * type of their own.
 */
#include "src/news/news/NewsArticleRequest.h"

#include "src/news/news/NewsArticleSummary.h"

#include <json/json.h>

#include <stdexcept>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace F2::News {

namespace {

constexpr const char* kArticleEndOfData = "Unexpected end of response data - possibly due to bad coverage";

// A JSON text value as the body writer quotes it.
std::string articleJsonString(const std::string& text) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, Json::Value(text));
}

// Members read with their defaults; a member of another type raises Json::LogicError, which the
// parse turns into the wrong-type failure.
std::string articleText(const Json::Value& object, const char* name) {
    // An absent member gives the default, and an explicit null reads as "" as well. jsoncpp also
    // converts plain values, so the number 12 reads as "12"; an array or object throws.
    return object.get(name, "").asString();
}
bool articleBool(const Json::Value& object, const char* name) { return object.get(name, false).asBool(); }
// Null gives 0 and true gives 1; a text, or a number that does not fit an int, throws.
int articleInt(const Json::Value& object, const char* name) { return object.get(name, 0).asInt(); }

}  // namespace

NewsArticleRequest::NewsArticleRequest(std::string storyId, RequestType type, bool wireId, bool plainText,
                                       std::string typeText)
    : storyId_(std::move(storyId)), type_(type), wireId_(wireId), plainText_(plainText), typeText_(std::move(typeText)) {}

std::shared_ptr<NewsArticleRequest> NewsArticleRequest::create(const std::string& storyId, RequestType type, bool wireId,
                                                               bool plainText, const std::string& typeText) {
    return std::shared_ptr<NewsArticleRequest>(new NewsArticleRequest(storyId, type, wireId, plainText, typeText));
}

void NewsArticleRequest::makeAStupidByteBuffer(ByteBuffer& buffer, bool withAutoDownload) const {
    // Depends on the order of RequestType: MarkAsRead (2) lies above AutoDownloadStory (1). A new
    // type added after these would also be written as a mark-as-read request.
    const bool markAsRead = type_ > AutoDownloadStory;
    buffer.put("{\"").put(markAsRead ? "markAsReadRequest" : "getCompleteStoryRequest").put("\":{\"suid\":");
    buffer.put(articleJsonString(storyId_));
    if (markAsRead) {
        // An empty type text leaves the member out. Id A1 with type text x gives
        // {"markAsReadRequest":{"suid":"A1","type":"x"}}.
        if (!typeText_.empty()) buffer.put(",\"type\":").put(articleJsonString(typeText_));
        buffer.put("}}");
        return;
    }
    // The layout, and the wire id choice further down, are written for the cache key too, so the
    // HTML and plain text forms of one story have different keys.
    buffer.put(",\"layoutName\":").put(plainText_ ? "\"plain text\"" : "\"html small\"");
    // Without this member the bodies of Story and AutoDownloadStory are identical; with it they
    // differ in false and true.
    if (withAutoDownload) buffer.put(",\"isAutoDownload\":").put(type_ == AutoDownloadStory ? "true" : "false");
    buffer.put(",\"getHeadline\":true,\"getWireId\":").put(wireId_ ? "true" : "false");
    buffer.put(",\"getAttachments\":true,\"encipherDocId\":true,\"getImageCaptions\":false,\"getNiCodes\":false,"
               "\"getTickers\":false}}");
}

std::shared_ptr<Response> NewsArticleRequest::createResponse() const {
    return std::make_shared<NewsArticleResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> NewsArticleRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = std::make_shared<ByteBuffer>(64);
    makeAStupidByteBuffer(*body, true);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}

std::string NewsArticleRequest::getCachedRequestString(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) {
        KXLOG_ERROR(KXConsoleCategory::NEWS, "NewsArticleRequest::getCachedRequestString Unknown serverType '%s'",
                    serverType.c_str());
        return {};
    }
    // An empty text counts as not built yet. A key once stored stays right, because the fields it
    // is made from are set in the constructor and have no setters.
    std::string remembered = Request::getCachedRequestString(serverType);
    if (!remembered.empty()) return remembered;
    ByteBuffer key(64);
    makeAStupidByteBuffer(key, false);
    setCachedRequestString(key.toString(), serverType);
    return key.toString();
}

void NewsArticleResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
    // For another server type nothing is parsed and nothing is thrown: the fields keep their
    // defaults and `errorFlag` stays 0.
    if (serverType != TransactionServerRequest::TYPE_NAME) return;
    // A null pointer is passed on as an empty range, which `processResponse` reports as missing
    // data.
    processResponse(data, data ? data + length : data);
}

void NewsArticleResponse::processResponse(const char* begin, const char* end) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 256;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!begin || begin == end || !reader->parse(begin, end, &root, &errors)) {
        throw BackendErrorException(-1, kArticleEndOfData);
    }
    try {
        // Needed before the lookup: jsoncpp turns a null value into an object when a member is
        // asked for, so the reply null would otherwise pass for a server error instead of failing
        // with -4.
        if (!root.isObject()) throw Json::LogicError("not an object");
        const Json::Value& story = root["getCompleteStoryResponse"];
        if (story.isNull()) {
            // This path returns normally, so a caller has to look at `errorFlag` before it uses
            // the story fields, which are still at their defaults.
            errorFlag = 1;
            // The text stays empty when the server sent none. An object or array here throws and
            // ends as the -4 failure.
            if (root.isMember("error") && !root["error"].isNull()) errorMessage = root["error"].asString();
            return;
        }
        if (!story.isObject()) throw Json::LogicError("story is not an object");
        // Members are stored as they are read, so a wrong type further down leaves the response
        // partly filled when the exception goes out. The lists below are appended to and not
        // cleared first, so one response object is meant for one payload.
        headline = articleText(story, "headline");
        isQJ = articleBool(story, "isQJ");
        storyHtml = articleText(story, "completeStoryFormatted");
        wireId = articleInt(story, "wireId");
        wireMnemonic = articleText(story, "wireMnemonic");
        const Json::Value& wire = story["wireClassAttributes"];
        if (!wire.isNull()) {
            WireClassAttributes& w = wireClassAttributes;
            // Pairs each JSON name with the address of its field, so that one loop reads them. A
            // new attribute needs a field in WireClassAttributes and a row here; a name the reply
            // lacks sets its flag to false.
            const struct {
                const char* name;
                bool* flag;
            } flags[] = {{"isNSERelease", &w.isNSERelease},       {"isContentTransferable", &w.isContentTransferable},
                         {"isEditSource", &w.isEditSource},       {"isClickableHeadline", &w.isClickableHeadline},
                         {"isEmbeddedLinks", &w.isEmbeddedLinks}, {"isKXNews", &w.isKXNews},
                         {"isServeFromWeb", &w.isServeFromWeb},   {"isDisplayControl", &w.isDisplayControl},
                         {"isDisplayBrowser", &w.isDisplayBrowser}, {"isEmbargo", &w.isEmbargo},
                         {"isPressRelease", &w.isPressRelease},   {"isPPV", &w.isPPV}};
            for (const auto& f : flags) *f.flag = articleBool(wire, f.name);
        }
        // An absent or null list gives no rounds of the loop, here and in the two loops below. An
        // element that is a number or text throws and fails the whole reply.
        for (const Json::Value& element : story["images"]) {
            ImageAttachment image;
            image.id = articleText(element, "id");
            image.caption = articleText(element, "caption");
            image.tagId = articleText(element, "tagId");
            // Both ids are required: an image with id 7 but no tagId is dropped without an error.
            if (!image.id.empty() && !image.tagId.empty()) images.push_back(std::move(image));
        }
        for (const Json::Value& element : story["attachments"]) {
            Attachment attachment;
            attachment.type = articleInt(element, "type");
            attachment.id = articleText(element, "id");
            attachment.description = articleText(element, "description");
            attachment.tagId = articleText(element, "tagId");
            // Type 2 goes into both lists, type 0 into `attachments` alone, and other types into
            // neither; an attachment without a type reads as 0 and is kept. The copy has to come
            // first, because the next line moves the attachment away.
            if (attachment.type == 2) typeTwoAttachments.push_back(attachment);
            if (attachment.type == 0 || attachment.type == 2) attachments.push_back(std::move(attachment));
        }
        for (const Json::Value& element : story["links"]) {
            // The values follow the field order of `Link`. All three are strings, so a swapped
            // pair would still compile. Unlike images, links are kept even with empty ids.
            links.push_back(Link{articleText(element, "id"), articleText(element, "text"), articleText(element, "tagId")});
        }
        const Json::Value& metadata = story["metadata"];
        if (!metadata.isNull()) {
            timestamp = articleInt(metadata, "timestamp");
            isOwnDeskExclusive = articleBool(metadata, "isKestrolanNewsExclusive");
        }
    } catch (const Json::Exception&) {
        // Takes every jsoncpp exception raised while the members are read. The message is the same
        // as for unreadable text, so the code, -4 against -1, is what tells the two apart.
        throw BackendErrorException(-4, kArticleEndOfData);
    }
}

}  // namespace F2::News

::NewsArticleRequest::NewsArticleRequest(std::shared_ptr<NewsArticleSummary> summary, std::string storyId, RequestType type,
                                         bool wireId, bool plainText, std::string typeText)
    : F2::News::NewsArticleRequest(std::move(storyId), type, wireId, plainText, std::move(typeText)), summary_(std::move(summary)) {}

std::shared_ptr<::NewsArticleRequest> NewsArticleRequest::createNewsArticleRequest(const std::shared_ptr<NewsArticleSummary>& summary,
                                                                                 RequestType type, bool wireId, bool plainText,
                                                                                 const std::string& typeText) {
    // A null summary is accepted and gives a request with an empty story id.
    return std::shared_ptr<::NewsArticleRequest>(
        new ::NewsArticleRequest(summary, summary ? summary->link() : std::string(), type, wireId, plainText, typeText));
}

std::shared_ptr<::NewsArticleRequest> NewsArticleRequest::createNewsArticleRequest(const std::string& storyId, RequestType type,
                                                                                 bool wireId, bool plainText,
                                                                                 const std::string& typeText) {
    return std::shared_ptr<::NewsArticleRequest>(new ::NewsArticleRequest(nullptr, storyId, type, wireId, plainText, typeText));
}

// Overridden so that the reply has the global response type; otherwise the base would make its
// own, and a cast to the global type would fail.
std::shared_ptr<Response> NewsArticleRequest::createResponse() const {
    return std::make_shared<::NewsArticleResponse>(shared_from_this());
}
