#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <json/value.h>

#include "src/mail/Message/API/F2MessageRequests.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"

// The error domain of content that cannot be read (code -1): an unreadable reply or stored copy.
inline constexpr const char* kF2MessageContentRequestDomain = "kF2MessageContentRequestDomain";

// The content of one message (body, recipients, attachments) as the server sent it, plus the two
// request times the device writes into its own copy. Immutable once made, like headers, so it
// crosses threads; a change (a time stamp, a merge) makes a new content over a changed copy.
// Readers check each member's type: another type reads as absent.
class F2MessageContent : public std::enable_shared_from_this<F2MessageContent> {
public:
    using Ptr = std::shared_ptr<const F2MessageContent>;

    static constexpr const char* kHTMLRequestTimeKey = "lastHTMLContentRqTime";
    static constexpr const char* kPlaintextRequestTimeKey = "lastPlaintextContentRqTime";

    // std::invalid_argument ("indexPath.messageId cannot be nil") for a path without a message id.
    static Ptr fromJSONObject(Json::Value json, const F2MessageIndexPath& indexPath);
    // The content of a message the device knows nothing of yet: an empty object.
    static Ptr emptyContent(const F2MessageIndexPath& indexPath);

    F2MessageContent(Json::Value json, F2MessageIndexPath indexPath);

    const Json::Value& json() const { return json_; }
    const F2MessageIndexPath& indexPath() const { return indexPath_; }
    const std::string& messageId() const { return indexPath_.messageId(); }

    // The HTML body when "html" is a text (the empty text too: the message has no HTML body).
    std::optional<std::string> html() const;
    // "textPages" when an array; pages of another type are left out.
    std::vector<std::string> textPages() const;
    bool hasNonEmptyTextPages() const;
    bool hasFlag(const std::string& flag) const;
    std::optional<std::string> lastHTMLContentRqTime() const;
    std::optional<std::string> lastPlaintextContentRqTime() const;

    // The full-text index reads "plainTextFromHtml": a content with "html" but neither pages nor
    // that text gains the HTML's text without markup, as a new content; any other is itself.
    Ptr messageContentByExtractingPlainTextFromHtml() const;

private:
    const Json::Value json_;
    const F2MessageIndexPath indexPath_;
};

// {"fetchMessageContent":{"owner","folder","id":[…], the rich-text keys, "includeEvents"?}} on
// application 201.
class F2MessageFetchContentRequest : public F2MessageRequestBody {
public:
    F2MessageFetchContentRequest(const F2MessageFolderIdPath& mailbox, const std::vector<std::string>& ids,
                                 bool richText, bool includeEvents);
};

// A content reply: {"messages":{"messages":[content items],"events":[headers]}}. Only the ids that
// were asked for are kept, contents and events alike: a reply naming other messages cannot
// overwrite them or add headers.
class F2MessageFetchContentResponse {
public:
    // Nothing when the bytes are no JSON object; a readable reply may hold no messages.
    static std::optional<F2MessageFetchContentResponse> fromResponseData(
        const std::string& data, const F2MessageFolderIdPath& mailbox, const std::unordered_set<std::string>& askedIds);
    // A reply the transport parsed already: nothing unless an object.
    static std::optional<F2MessageFetchContentResponse> fromJSONObject(
        const Json::Value& root, const F2MessageFolderIdPath& mailbox, const std::unordered_set<std::string>& askedIds);

    const std::vector<F2MessageContent::Ptr>& messages() const { return messages_; }
    const std::vector<F2MessageHeader::Ptr>& events() const { return events_; }
    // Items of the reply left out because their id was not asked for, or they had none.
    std::size_t ignoredCount() const { return ignored_; }

private:
    std::vector<F2MessageContent::Ptr> messages_;
    std::vector<F2MessageHeader::Ptr> events_;
    std::size_t ignored_ = 0;
};

// How the store decides whether the device copy of a content is good enough, stamps the time of a
// request into it and merges a reply into what it held. Pure functions over contents.
class F2MessageContentRules {
public:
    F2MessageContentRules() = delete;

    // Two requests of the same form for one message are at least this far apart.
    static constexpr unsigned kMinRequestInterval = 5;

    // True when `time` (whole seconds since 1970 as text) is at most `minInterval` seconds before
    // now. No time, or a time ahead of the clock, is not recent.
    static bool isLastRequestTimeTooRecent(const std::optional<std::string>& time, unsigned minInterval);
    // True when the device copy lacks the form wanted (HTML for rich text, text pages otherwise)
    // and the last request for it is not too recent. A message flagged without "HTML_STYLE" has
    // no HTML form to ask for.
    static bool isAlternateContentFetchRequiredWithMessageContent(const F2MessageContent& content, bool richText);
    // A new content with the request time of the wanted form set to now.
    static F2MessageContent::Ptr addRqTimeStampToMessageContent(const F2MessageContent& content, bool richText);
    // An empty "textPages" for a text-style message without a body, and for an HTML-style one
    // whose HTML is empty, so that readers find a body (an empty one) and ask no more.
    static void fixupMissingContentElementsForEmptyMessages(Json::Value& json);
    // The reply (`target`) wins, except that the later request time of each form is kept, and a
    // non-empty body of the device copy (`source`) is kept where the reply has none.
    static F2MessageContent::Ptr mergeMessageContent(const F2MessageContent& source, const F2MessageContent& target);
};
