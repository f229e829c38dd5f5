// Fuzz target for the message store's content replies: one input is read as a content or retract
// reply and as a stored content. None may throw or crash; only the ids asked may come out; the
// fix-up and the merge of any two contents must leave their inputs unchanged and give a content
// at the reply's address whose request times are at least the reply's.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2MessageContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const F2MessageFolderIdPath inbox{"INBOX", 1000};
    const auto response = F2MessageFetchContentResponse::fromResponseData(text, inbox, {"m1", "m2"});
    if (response) {
        for (const auto& content : response->messages()) {
            if (content->messageId() != "m1" && content->messageId() != "m2") std::abort();
            (void)content->textPages();
            (void)content->messageContentByExtractingPlainTextFromHtml();
            (void)F2MessageContentRules::isAlternateContentFetchRequiredWithMessageContent(*content, true);
            (void)F2MessageContentRules::isAlternateContentFetchRequiredWithMessageContent(*content, false);
        }
        for (const auto& header : response->events())
            if (header->messageId() != "m1" && header->messageId() != "m2") std::abort();
    }
    Json::Value json;
    if (!MSG::JsonRead::parse(text, json)) return 0;
    const F2MessageIndexPath path("m1", "INBOX", 1000);
    const auto device = F2MessageContent::fromJSONObject(json, path);
    const auto reply = F2MessageContent::fromJSONObject(
        json.isObject() && json.isMember("reply") ? json["reply"] : Json::Value(Json::objectValue),
        F2MessageIndexPath("m1", "OUTBOX", 1000));
    const Json::Value deviceBefore = device->json(), replyBefore = reply->json();
    const auto merged = F2MessageContentRules::mergeMessageContent(*device, *reply);
    if (!(device->json() == deviceBefore) || !(reply->json() == replyBefore)) std::abort();
    if (!(merged->indexPath() == reply->indexPath())) std::abort();
    if (reply->lastHTMLContentRqTime() &&
        (!merged->lastHTMLContentRqTime() || *merged->lastHTMLContentRqTime() < *reply->lastHTMLContentRqTime()))
        std::abort();
    Json::Value fixed = device->json();
    F2MessageContentRules::fixupMissingContentElementsForEmptyMessages(fixed);
    F2MessageContentRules::fixupMissingContentElementsForEmptyMessages(fixed);
    (void)F2MessageContentRules::addRqTimeStampToMessageContent(*merged, true);
    (void)F2MessageContentRules::isLastRequestTimeTooRecent(device->lastPlaintextContentRqTime(), 5);
    return 0;
}
