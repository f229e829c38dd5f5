/*
 * Decides whether a message header meets a condition: a flag is set, the subject names the same
 * ticket or thread, or the content is still to be fetched. Some matchers also write their
 * condition into search parameters or give it as index terms, so one object can serve a local
 * check and a search. For subjects, two shared expressions find tickets and strip reply prefixes,
 * and the matchers compare what is left.
 */
#include "src/mail/lists/F2MessageMatcher.h"

#include <stdexcept>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

using Regex = platform::text::Regex;

// Subjects come from the server: every expression over them runs under a work limit, and one that
// runs over it counts as no match (no ticket, no prefix to strip, not the same ticket).
constexpr std::int32_t kSubjectWorkLimit = 200;  // ICU steps of about a millisecond

std::shared_ptr<Regex> limited(std::shared_ptr<Regex> regex) {
    regex->setWorkLimit(kSubjectWorkLimit);
    return regex;
}

// Needs one of the fixed words in capitals, whitespace and at least six digits: "Re: TREQ 123456
// done" gives the groups "TREQ" and "123456", while "TREQ 12345" gives no match.
const Regex& ticketFinder() {
    static const auto regex = limited(Regex::create("\\b(DUVO|PRQS|TREQ|SDSK|ORD#)\\s+([0-9]{6,})"));
    return *regex;
}

// Takes a whole run of prefixes in any case, each with at most one whitespace character after it:
// "Re: Fwd: RE:Hello" becomes "Hello", but "Re:  Hello" with two spaces keeps the second one.
const Regex& threadPrefixFinder() {
    static const auto regex = limited(Regex::create("^((Re:|Fwd:)\\s?)+", Regex::Options::caseInsensitive));
    return *regex;
}

void logOverrun(const char* what, const std::string& subject, const platform::text::RegexError& error) {
    KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageMatcher %s subject length:%zu no match: %s", what, subject.size(), error.code().c_str());
}

bool hasFlag(const F2MessageHeader& header, const char* flag) {
    for (const auto& f : header.flags()) {
        if (f == flag) return true;
    }
    return false;
}

// Keeps keywords already set and adds the new ones after a space, so a second matcher does not
// wipe out the first one's words.
std::string appendedKeywords(const F2TarvoMsgBySearch& params, const std::string& words) {
    const std::string existing = params.keywords().value_or("");
    return existing.empty() ? words : existing + " " + words;
}

// Characters, not bytes: a subject's length as a person counts it.
std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", stored as 0xC3
        // 0xA9, counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

// A matcher that does not override this throws as soon as it is asked about a message.
bool F2MessageMatcher::matchesMessage(const F2MessageHeader&) const {
    throw std::logic_error("MustOverrideMethod: matchesMessage:");
}

// The one const instance is made on first use and shared by all callers, as in the three functions
// below.
F2MessageMatcher::Ptr F2MessageMatcher::matcherForStarredMessages() {
    static const auto shared = std::make_shared<const F2StarredMessageMatcher>();
    return shared;
}

F2MessageMatcher::Ptr F2MessageMatcher::matcherForReadMessages() {
    static const auto shared = std::make_shared<const F2ReadMessageMatcher>();
    return shared;
}

F2MessageMatcher::Ptr F2MessageMatcher::matcherForUnreadMessages() {
    static const auto shared = std::make_shared<const F2UnreadMessageMatcher>();
    return shared;
}

F2MessageMatcher::Ptr F2MessageMatcher::matcherForAttachmentMessages() {
    static const auto shared = std::make_shared<const F2AttachmentMessageMatcher>();
    return shared;
}

// A ticket wins over the thread: for "Re: SDSK 123456 printer" any subject naming that ticket
// matches, whatever its other words. Only a subject without a ticket is compared as a thread.
F2MessageMatcher::Ptr F2MessageMatcher::matcherForSimilarSubject(const std::string& subject) {
    if (auto ticket = F2InternalTicketMessageMatcher::matcherForSubject(subject)) return ticket;
    return F2ThreadSubjectMessageMatcher::matcherForSubject(subject);
}

bool F2StarredMessageMatcher::matchesMessage(const F2MessageHeader& header) const {
    return hasFlag(header, kF2TarvoMsgMessageEventFlagStarred);
}

std::optional<F2MessageMatcher::IndexTerms> F2StarredMessageMatcher::indexSearchPathsByTerm() const {
    return IndexTerms{{kF2TarvoMsgMessageEventFlagStarred, {"flags:wu"}}};
}

void F2ReadMessageMatcher::applyToSearchParams(F2TarvoMsgBySearch& params) const {
    // Both flags are set, so a value left from before cannot exclude read and unread messages
    // together.
    params.setExcludeRead(false);
    params.setExcludeUnread(true);
}

void F2UnreadMessageMatcher::applyToSearchParams(F2TarvoMsgBySearch& params) const {
    params.setExcludeRead(true);
    params.setExcludeUnread(false);
}

bool F2AttachmentMessageMatcher::matchesMessage(const F2MessageHeader& header) const {
    return hasFlag(header, kF2TarvoMsgMessageEventFlagAttachment);
}

std::optional<F2MessageMatcher::IndexTerms> F2AttachmentMessageMatcher::indexSearchPathsByTerm() const {
    return IndexTerms{{kF2TarvoMsgMessageEventFlagAttachment, {"flags:wu"}}};
}

F2InternalTicketMessageMatcher::F2InternalTicketMessageMatcher(std::string type, std::string number)
    : type_(std::move(type)), number_(std::move(number)) {
    // Type and number come from the finder's fixed words and digits; escaped all the same.
    regex_ = limited(Regex::create("\\b" + Regex::escapedPattern(type_) + "\\s+" + Regex::escapedPattern(number_) + "\\b"));
}

std::shared_ptr<const F2InternalTicketMessageMatcher> F2InternalTicketMessageMatcher::matcherForSubject(const std::string& subject) {
    if (subject.empty()) return nullptr;
    std::optional<Regex::Match> match;
    try {
        match = ticketFinder().firstMatch(subject);
    } catch (const platform::text::RegexError& error) {
        logOverrun("matcherForSubject", subject, error);
        return nullptr;
    }
    // Three ranges are the whole match, the type and the number.
    if (!match || match->numberOfRanges() < 3) return nullptr;
    if (match->group(1).empty() || match->group(2).empty()) return nullptr;
    return std::make_shared<const F2InternalTicketMessageMatcher>(match->group(1), match->group(2));
}

bool F2InternalTicketMessageMatcher::matchesMessage(const F2MessageHeader& header) const {
    const std::string subject = header.subject();
    try {
        return regex_->firstMatch(subject).has_value();
    } catch (const platform::text::RegexError& error) {
        logOverrun("matchesMessage", subject, error);
        return false;
    }
}

void F2InternalTicketMessageMatcher::applyToSearchParams(F2TarvoMsgBySearch& params) const {
    params.setKeywords(appendedKeywords(params, type_ + " " + number_));
}

F2ThreadSubjectMessageMatcher::F2ThreadSubjectMessageMatcher(const std::string& subject)
    : original_(strippedSubject(subject)), truncated_(characterCount(subject) >= 80) {}

std::string F2ThreadSubjectMessageMatcher::strippedSubject(const std::string& subject) {
    try {
        return threadPrefixFinder().replaceAll(subject, "");
    } catch (const platform::text::RegexError& error) {
        logOverrun("strippedSubject", subject, error);
        return subject;
    }
}

bool F2ThreadSubjectMessageMatcher::matchesMessage(const F2MessageHeader& header) const {
    const std::string subject = header.subject();
    if (original_.empty() || subject.empty()) return false;
    const F2ThreadSubjectMessageMatcher other(subject);
    if (other.original_ == original_) return true;
    // A truncated subject matches a longer one that begins with it. If original_ has 100
    // characters and the other subject is "Re: " with the first 76 of them, the other counts as
    // truncated, is shorter, and matches. The next line does the same with the roles exchanged.
    // Without truncation only equal texts match, so "Lunch" does not match "Lunch on Friday".
    if (other.truncated_ && other.original_.size() < original_.size()) return original_.starts_with(other.original_);
    if (truncated_ && original_.size() < other.original_.size()) return other.original_.starts_with(original_);
    return false;
}

void F2ThreadSubjectMessageMatcher::applyToSearchParams(F2TarvoMsgBySearch& params) const {
    params.setKeywords(appendedKeywords(params, original_));
}

std::string F2ThreadSubjectMessageMatcher::description() const {
    // Gives the length and not the subject's text.
    return "F2ThreadSubjectMessageMatcher[length:" + std::to_string(characterCount(original_)) + (truncated_ ? " truncated]" : "]");
}

bool F2MessageLacksContentMatcher::matchesMessage(const F2MessageHeader& header) const {
    if (unreadOnly && header.isRead()) return false;
    if (!queue_) return false;
    // Content already in the queue settles the answer before the failure mark is read.
    if (queue_->hasMessageContentForId(header.messageId())) return false;
    const auto failed = queue_->metadataForKey(kF2MessageFetchContentFailedMetadataKey, header.messageId());
    // A message whose fetch is marked as failed, with "1" or "true", does not match although its
    // content is absent. No mark, or any other value, leaves it matching.
    return !(failed && (*failed == "1" || *failed == "true"));
}
