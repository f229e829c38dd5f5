/*
 * Holds message bodies as JSON that does not change, builds the request for them, reads the
 * replies and decides when to ask again. The time stamp that addRqTimeStampToMessageContent writes
 * is the one isAlternateContentFetchRequiredWithMessageContent tests. mergeMessageContent then
 * carries it from the device copy into the reply, so the waiting interval still counts after a
 * merge. Each change works on a copy of the JSON and wraps it in a new content, so readers holding
 * the old one are not disturbed.
 */
#include "src/mail/Message/Model/F2MessageContent.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/foundation/Clock.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cMailboxHandler.h"
#include "src/mail/Message/Model/F2MessageConverter.h"

namespace {

const Json::Value* textMember(const Json::Value& json, const char* name) {
    const Json::Value& value = MSG::JsonRead::member(json, name);
    return value.isString() ? &value : nullptr;
}

bool nonEmptyArray(const Json::Value& json, const char* name) {
    const Json::Value& value = MSG::JsonRead::member(json, name);
    return value.isArray() && !value.empty();
}

// Exact, case-sensitive match that skips entries which are not texts. A value that is no array
// holds nothing, so a caller that must tell "no flags known" from "flag not set" has to test
// isArray() itself.
bool arrayHolds(const Json::Value& array, const char* text) {
    if (!array.isArray()) return false;
    return std::any_of(array.begin(), array.end(), [&](const Json::Value& v) { return v.isString() && v.asString() == text; });
}

std::uint64_t nowWholeSeconds() {
    const double now = platform::Clock::now().secondsSince1970;
    // A clock before 1970 gives 0, because converting a negative double to an unsigned type is
    // undefined. A fraction is cut off: 1700.9 becomes 1700.
    return now > 0 ? static_cast<std::uint64_t>(std::floor(now)) : 0;
}

// The integer value of a stored time: leading digits (and a sign), 0 for none. Held in 64 bits:
// a stamp written after January 2038 must read back as itself, not as the last 32-bit second.
std::int64_t timeValue(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);  // saturates at the 64-bit limits
}

}  // namespace

F2MessageContent::Ptr F2MessageContent::fromJSONObject(Json::Value json, const F2MessageIndexPath& indexPath) {
    return std::make_shared<const F2MessageContent>(std::move(json), indexPath);
}

F2MessageContent::Ptr F2MessageContent::emptyContent(const F2MessageIndexPath& indexPath) {
    return fromJSONObject(Json::Value(Json::objectValue), indexPath);
}

// A value that is not an object is replaced by an empty one, so json_ is an object in every
// content and isMember() and the copies made for a change can rely on it.
F2MessageContent::F2MessageContent(Json::Value json, F2MessageIndexPath indexPath)
    : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)), indexPath_(std::move(indexPath)) {
    // Tests the member, since the parameter has been moved from by now.
    if (indexPath_.messageId().empty()) throw std::invalid_argument("indexPath.messageId cannot be nil");
}

std::optional<std::string> F2MessageContent::html() const {
    if (const Json::Value* value = textMember(json_, "html")) return value->asString();
    return std::nullopt;
}

std::vector<std::string> F2MessageContent::textPages() const {
    std::vector<std::string> pages;
    const Json::Value& value = MSG::JsonRead::member(json_, "textPages");
    if (!value.isArray()) return pages;
    for (const auto& page : value)
        if (page.isString()) pages.push_back(page.asString());
    return pages;
}

bool F2MessageContent::hasNonEmptyTextPages() const { return nonEmptyArray(json_, "textPages"); }

bool F2MessageContent::hasFlag(const std::string& flag) const {
    return arrayHolds(MSG::JsonRead::member(json_, "flags"), flag.c_str());
}

std::optional<std::string> F2MessageContent::lastHTMLContentRqTime() const {
    if (const Json::Value* value = textMember(json_, kHTMLRequestTimeKey)) return value->asString();
    return std::nullopt;
}

std::optional<std::string> F2MessageContent::lastPlaintextContentRqTime() const {
    if (const Json::Value* value = textMember(json_, kPlaintextRequestTimeKey)) return value->asString();
    return std::nullopt;
}

F2MessageContent::Ptr F2MessageContent::messageContentByExtractingPlainTextFromHtml() const {
    const auto body = html();
    // Tests that the keys exist, not what they hold: an empty page list or an empty extracted text
    // also counts as done. shared_from_this() needs a content owned by a shared_ptr, so make
    // contents with fromJSONObject and not on the stack; otherwise it throws std::bad_weak_ptr.
    if (!body || json_.isMember("textPages") || json_.isMember("plainTextFromHtml")) return shared_from_this();
    Json::Value json = json_;
    json["plainTextFromHtml"] = MSG::cMailboxHandler::extractPlainTextFromRichText(*body);
    return fromJSONObject(std::move(json), indexPath_);
}

F2MessageFetchContentRequest::F2MessageFetchContentRequest(const F2MessageFolderIdPath& mailbox,
                                                           const std::vector<std::string>& ids, bool richText,
                                                           bool includeEvents)
    : F2MessageRequestBody("fetchMessageContent") {
    setOwnerAndIds(mailbox.owner, ids);
    params()["folder"] = mailbox.folderId;
    if (includeEvents) params()["includeEvents"] = true;
    // Adds its keys for rich text only, so a plain request differs by their absence.
    F2MessageConverter::applyRteSettings(richText, params());
}

std::optional<F2MessageFetchContentResponse> F2MessageFetchContentResponse::fromResponseData(
    const std::string& data, const F2MessageFolderIdPath& mailbox, const std::unordered_set<std::string>& askedIds) {
    Json::Value root;
    if (!MSG::JsonRead::parse(data, root)) return std::nullopt;
    return fromJSONObject(root, mailbox, askedIds);
}

std::optional<F2MessageFetchContentResponse> F2MessageFetchContentResponse::fromJSONObject(
    const Json::Value& root, const F2MessageFolderIdPath& mailbox, const std::unordered_set<std::string>& askedIds) {
    if (!root.isObject()) return std::nullopt;
    F2MessageFetchContentResponse response;
    const Json::Value& body = MSG::JsonRead::member(root, "messages");
    const Json::Value& items = MSG::JsonRead::member(body, "messages");
    if (items.isArray()) {
        for (const auto& item : items) {
            const std::string id = MSG::JsonRead::text(MSG::JsonRead::member(item, "id"));
            // The id must be checked before the content is built: the constructor throws on an
            // empty message id, and one bad item would then lose the whole reply.
            if (id.empty() || !item.isObject()) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "got empty message content response.");
                ++response.ignored_;
                continue;
            }
            // An id is not used up by a match, so a reply that names an asked message twice yields
            // two contents.
            if (!askedIds.count(id)) {
                ++response.ignored_;
                continue;
            }
            response.messages_.push_back(
                F2MessageContent::fromJSONObject(item, F2MessageIndexPath::messageIndexPathForMessageId(id, mailbox)));
        }
    }
    const Json::Value& events = MSG::JsonRead::member(body, "events");
    if (events.isArray()) {
        for (const auto& event : events) {
            const std::string id = MSG::JsonRead::text(MSG::JsonRead::member(event, "id"));
            // The id is tested first, so an event nobody asked for is not parsed at all. That case
            // and an event fromJSONObject gives no header for both end as null and are counted
            // alike.
            auto header = askedIds.count(id) ? F2MessageHeader::fromJSONObject(event, mailbox) : nullptr;
            if (!header) {
                ++response.ignored_;
                continue;
            }
            response.events_.push_back(std::move(header));
        }
    }
    return response;
}

bool F2MessageContentRules::isLastRequestTimeTooRecent(const std::optional<std::string>& time, unsigned minInterval) {
    if (!time) return false;
    // A stamp before 1970 or in the future (the device's clock went back) is not recent: ask again.
    const std::int64_t stamp = timeValue(*time);
    const auto now = static_cast<std::int64_t>(nowWholeSeconds());
    // The range tests come first, so the subtraction can neither go negative nor overflow. With
    // now 1000 and an interval of 5, stamps 995 to 1000 are recent, while 994 and 1001 are not. A
    // text without digits reads as 0 and is therefore old on any clock that is set.
    return stamp >= 0 && stamp <= now && now - stamp <= static_cast<std::int64_t>(minInterval);
}

bool F2MessageContentRules::isAlternateContentFetchRequiredWithMessageContent(const F2MessageContent& content, bool richText) {
    if (richText) {
        const Json::Value& flags = MSG::JsonRead::member(content.json(), "flags");
        // An empty "html" counts as held, so a message known to have no HTML is not asked for
        // again. Without a flags array the style is unknown and the request goes out; with one,
        // "HTML_STYLE" must be in it.
        return !content.html() && !isLastRequestTimeTooRecent(content.lastHTMLContentRqTime(), kMinRequestInterval) &&
               (!flags.isArray() || arrayHolds(flags, "HTML_STYLE"));
    }
    return !content.hasNonEmptyTextPages() &&
           !isLastRequestTimeTooRecent(content.lastPlaintextContentRqTime(), kMinRequestInterval);
}

F2MessageContent::Ptr F2MessageContentRules::addRqTimeStampToMessageContent(const F2MessageContent& content, bool richText) {
    Json::Value json = content.json();
    // Each form has its own key, so a request for HTML does not hold back one for plain text.
    json[richText ? F2MessageContent::kHTMLRequestTimeKey : F2MessageContent::kPlaintextRequestTimeKey] =
        std::to_string(nowWholeSeconds());
    return F2MessageContent::fromJSONObject(std::move(json), content.indexPath());
}

void F2MessageContentRules::fixupMissingContentElementsForEmptyMessages(Json::Value& json) {
    if (!json.isObject()) return;
    const Json::Value& flags = MSG::JsonRead::member(json, "flags");
    const bool textStyle = arrayHolds(flags, "LONG_STYLE") || arrayHolds(flags, "SHORT_STYLE");
    const bool htmlStyle = arrayHolds(flags, "HTML_STYLE");
    // Looks at the keys alone, so a member of any type, null included, stops this repair. A
    // message with only {"flags":["LONG_STYLE"]} gains "textPages":[].
    if (!json.isMember("html") && textStyle && !json.isMember("textPages")) {
        json["textPages"] = Json::Value(Json::arrayValue);
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "MSG with LONG_STYLE or SHORT_STYLE but no textPages object fixed up\n");
    }
    // Pages a message already has (kept from the device copy by a merge) are not thrown away.
    const Json::Value* html = textMember(json, "html");
    // Needs "html" to be present as an empty text: an HTML message whose body is absent has simply
    // not been fetched and stays as it is. A "textPages" that is no array is replaced here.
    if (htmlStyle && html && html->asString().empty() && !nonEmptyArray(json, "textPages")) {
        json["textPages"] = Json::Value(Json::arrayValue);
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "MSG with HTML_STYLE and no body - fixed up textPages object up\n");
    }
}

F2MessageContent::Ptr F2MessageContentRules::mergeMessageContent(const F2MessageContent& source,
                                                                 const F2MessageContent& target) {
    Json::Value json = target.json();
    const auto keepLater = [&](const char* key) {
        const Json::Value* mine = textMember(source.json(), key);
        if (!mine) return;
        const Json::Value* theirs = textMember(json, key);
        // Compared as text, which orders stamps correctly only when both have the same number of
        // digits; whole seconds have ten from September 2001 until 2286. On a tie the reply's
        // value stays.
        if (!theirs || mine->asString() > theirs->asString()) json[key] = *mine;
    };
    keepLater(F2MessageContent::kHTMLRequestTimeKey);
    keepLater(F2MessageContent::kPlaintextRequestTimeKey);
    const auto sourceHtml = source.html();
    if (sourceHtml && !sourceHtml->empty()) {
        const Json::Value* theirs = textMember(json, "html");
        // An empty HTML text in the reply gives way as well: "" against a held "<p>a</p>" ends as
        // "<p>a</p>". Any other text in the reply wins, even a shorter one.
        if (!theirs || theirs->asString().empty()) json["html"] = *sourceHtml;
    }
    if (source.hasNonEmptyTextPages() && !nonEmptyArray(json, "textPages"))
        json["textPages"] = MSG::JsonRead::member(source.json(), "textPages");
    // Must come last, because it judges the merged body. Run before the HTML was carried over, it
    // would see the reply's empty text and add an empty page list to a message that does have a
    // body. The flags it reads are the reply's own.
    fixupMissingContentElementsForEmptyMessages(json);
    return F2MessageContent::fromJSONObject(std::move(json), target.indexPath());
}
