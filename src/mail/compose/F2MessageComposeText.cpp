/*
 * Reads typed recipients, cleans header text and builds the quoted original of a reply or forward,
 * either as plain text or as an object for the rich-text editor. User ids pass through asUser,
 * which turns everything outside 1 to 4294967295 into 0. quotedBody and originalMessageObject both
 * take the sender from quotedFrom; the first joins plain lines, the second escapes the header
 * texts and hands them to F2MessageRteCodec. replaceCommandWithKXATypeLink is a separate pass over
 * HTML. Nothing is kept between calls: the writer's details arrive in F2MessageQuoteContext.
 */
#include "src/mail/compose/F2MessageComposeText.h"

#include <unicode/utf8.h>

#include <cctype>
#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/text/DateFormatter.h"
#include "platform/text/Strings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/uihelpers/core/Utility/NSStringF2EmailValidation.h"

namespace {

// "&", "<" and ">" as entities: a text shown as HTML.
std::string escapedHtml(std::string_view text) {
    // Works on the source characters in one pass, so the ampersand of an entity just written is
    // not escaped again.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A scanned leading integer (blanks first, then an optional sign and digits), as a value that
// cannot overflow: anything past the unsigned 32-bit range counts as no user.
struct Scanned {
    // Tells a typed "0" from no number at all, which value alone cannot do.
    bool ok = false;
    long long value = 0;
};

Scanned scanInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // A sign needs a digit directly after it: "-5" scans as -5, "- 5" and "+" do not scan.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return {};
    bool negative = text[start] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Digits past the limit are consumed but no longer added. The value can reach at most
        // 42949672959, far inside long long, and once above the limit it stays there, so asUser
        // gives 0 for it.
        if (value <= 0xFFFFFFFFLL) value = value * 10 + (text[i] - '0');
    }
    return {true, negative ? -value : value};
}

// The range test comes before the cast, so a large value is not cut down to some other user's id.
std::uint32_t asUser(long long value) {
    return value >= 1 && value <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(value) : 0u;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

std::uint32_t F2MessageComposeText::getUUIDFromCommandLine(std::string_view text) {
    // A scanned number settles the result even when it is out of range: "-5" returns 0 here.
    if (const auto scanned = scanInteger(text); scanned.ok) return asUser(scanned.value);
    // "^>\s*(\d+)\s*$"
    auto rest = text;
    if (rest.empty() || rest.front() != '>') return 0;
    rest.remove_prefix(1);
    rest = trimmed(rest);
    if (rest.empty()) return 0;
    long long value = 0;
    for (char c : rest) {
        // After the ">" the whole rest must be digits, unlike the leading integer above: "> 42"
        // gives 42, while "> 42 abc" and "> +42" give 0.
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        if (value <= 0xFFFFFFFFLL) value = value * 10 + (c - '0');
    }
    return asUser(value);
}

// ">" alone and "0" both count, though getUUIDFromCommandLine gives 0 for them. Used together, the
// two tell a bad id from text that is no id.
bool F2MessageComposeText::looksLikeUserId(std::string_view text) {
    return (!text.empty() && text.front() == '>') || scanInteger(text).ok;
}

bool F2MessageComposeText::isValidAddress(std::string_view address) {
    for (char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return NSStringF2EmailValidation::isValidEmailAddress(address);
}

std::string F2MessageComposeText::internalEmailDomain() { return Msg9Request::internalEmailDomain(); }

bool F2MessageComposeText::isKestrolanAddress(std::string_view address) {
    std::string lower;
    for (char c : trimmed(address)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // With the "@" in the suffix the whole domain has to match: a subdomain, or a longer name that
    // ends in the same letters, does not pass.
    std::string suffix = "@";
    for (char c : internalEmailDomain()) suffix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string F2MessageComposeText::headerText(std::string_view text) {
    std::string out(text);
    // Replaces byte for byte, so the length stays the same and CR LF becomes two blanks. The bytes
    // of non-ASCII UTF-8 letters are 0x80 or above and stay as they are.
    for (auto& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

namespace {

// Whether the text starts with a word character of the expression dialect commands were always
// matched with: a letter of any script, a mark, a decimal digit, connector punctuation or one of
// the two joiners. A no-break space, "«" or "—" is none.
bool startsWithWordCharacter(std::string_view text) {
    if (text.empty()) return false;
    UChar32 c = 0;
    int32_t at = 0;
    // A UTF-8 character takes at most 4 bytes, so a longer text need not be looked at, and the
    // length surely fits int32_t.
    U8_NEXT(text.data(), at, static_cast<int32_t>(std::min<std::size_t>(text.size(), 4)), c);
    // U8_NEXT gives a negative value for malformed UTF-8, which counts as no word character.
    return c >= 0 && platform::text::isWordCharacter(static_cast<char32_t>(c));
}

bool endsWithGo(std::string_view text) {
    static constexpr std::string_view kGo = "&lt;go&gt;";
    if (text.size() < kGo.size()) return false;
    const auto tail = text.substr(text.size() - kGo.size());
    // kGo is in lower case already, so only the text's side is folded.
    for (std::size_t i = 0; i < kGo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kGo[i]) return false;
    return true;
}

}  // namespace

std::string F2MessageComposeText::replaceCommandWithKXATypeLink(std::string_view html) {
    static constexpr std::string_view kOpen = "<a spellcheck=\"false\" href=\"#\" data-destination=\"kx:rte:bind\">";
    static constexpr std::string_view kClose = "</a>";
    std::string out;
    out.reserve(html.size() + html.size() / 5);
    // Marks how far html has been carried over into out. What lies between it and the next link is
    // appended unchanged.
    std::size_t copied = 0;
    std::size_t i = 0;
    while ((i = html.find('{', i)) != std::string_view::npos) {
        // The pattern cannot cross a brace: the only candidate closes at the next brace.
        const auto j = html.find_first_of("{}", i + 1);
        if (j == std::string_view::npos) break;
        if (html[j] == '{') {
            // A second opening brace drops the first and starts a new candidate: in "{a {b}" only
            // "b" is examined.
            i = j;
            continue;
        }
        std::size_t start = i + 1;
        while (start < j && html[start] == ' ') ++start;
        std::size_t end = j;
        while (end > start && html[end - 1] == ' ') --end;
        const auto command = html.substr(start, end - start);
        // The go ending itself has 10 characters, so a command must be longer: the ending alone in
        // braces stays plain text.
        if (start < end && startsWithWordCharacter(command) && command.size() > 10 && endsWithGo(command)) {
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Found match %s at {%d, %d}", std::string(command).c_str(),
                        static_cast<int>(start), static_cast<int>(command.size()));
            // The position counts in out, not in html: with 20 characters written and 5 still to
            // copy before the command, it is 25.
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Insert string at %d", static_cast<int>(out.size() + start - copied));
            out.append(html.substr(copied, start - copied));
            out.append(kOpen);
            out.append(command);
            out.append(kClose);
            // Stops before the trailing blanks and the closing brace, so the next append carries
            // them over behind the link.
            copied = end;
        }
        i = j + 1;
    }
    // Copies the rest after the last link; without a match copied is still 0 and the text comes
    // back unchanged.
    out.append(html.substr(copied));
    return out;
}

std::string F2MessageComposeText::quotedBody(const KXAMessageContent& content, const KXAMessageHeader* header,
                                            bool omitSenderDetails, const F2MessageQuoteContext& context) {
    if (omitSenderDetails) return content.body();
    std::string h;
    // A received message gets its From line even when the sender is unknown, with nothing after
    // the colon. Otherwise the line appears only when quotedFrom has a value.
    if (header && header->isAnyInbox()) {
        h += "From: " + quotedFrom(header, context).value_or("");
    } else if (const auto from = quotedFrom(header, context)) {
        h += "From: " + *from;
    }
    std::vector<std::string> to, cc;
    for (const auto& person : content.getRecipients()) {
        // People of other types are left out of the quoted header.
        if (person.type == MSG::cPersonage::TO) to.push_back(person.name);
        else if (person.type == MSG::cPersonage::CC) cc.push_back(person.name);
    }
    if (!to.empty()) h += "\nTo: " + joined(to);
    if (!cc.empty()) h += "\nCc: " + joined(cc);
    if (header) {
        const auto at = static_cast<double>(header->timeStamp());
        using Style = platform::text::DateFormatter::Style;
        // Both branches end the header with a line break; together with the one added before the
        // body, this leaves an empty line between them.
        h += "\nAt: " + dateTextInCurrentLocale(at, Style::Medium) + " " + timeTextInCurrentLocale(at, Style::Medium) + "\n";
    } else {
        h += "\n";
    }
    if (context.includeSignatureOnReply)
        return "\n\n" + context.signature + "\n----- Original Message -----\n" + h + "\n" + content.body();
    return "\n\n----- Original Message -----\n" + h + "\n" + content.body();
}

std::optional<std::string> F2MessageComposeText::quotedFrom(const KXAMessageHeader* header, const F2MessageQuoteContext& context) {
    if (!header) return std::nullopt;
    if (header->isAnyInbox()) {
        const auto& from = header->from();
        if (!from) return std::nullopt;
        return from->firm().empty() ? from->displayableFrom() : from->displayable() + " (" + from->firm() + ")";
    }
    if (header->isAnyOutbox()) {
        // An identity type other than 0 or 1 falls through to none.
        if (context.identityType == 0) return context.fullName;
        if (context.identityType == 1) return context.primaryMasterName;
    }
    return std::nullopt;
}

Json::Value F2MessageComposeText::originalMessageObject(const KXAMessageContent* content, const KXAMessageHeader* header,
                                                        bool omitSenderDetails, const F2MessageQuoteContext& context,
                                                        bool includeSignatureOnCompose) {
    std::optional<std::string> body, from, at, signature;
    std::optional<std::vector<std::string>> to, cc;
    unsigned flags = 0;
    const auto escapedSignature = [&]() -> std::optional<std::string> {
        // An empty signature becomes none, so the codec is not given an empty text.
        if (context.signature.empty()) return std::nullopt;
        return escapedHtml(context.signature);
    };
    if (content) {
        // Taken over unescaped, because it is HTML already and escaping would show its tags as
        // text.
        body = content->bodyHtml();
        // An original without an HTML body (plain mail, when rich text is off) is quoted from its
        // text rather than left out.
        if (body->empty() && !content->body().empty()) body = "<pre>" + escapedHtml(content->body()) + "</pre>";
        if (const auto sender = quotedFrom(header, context)) from = escapedHtml(*sender);
        // From here both lists exist, even if no recipient follows: an original without recipients
        // gives empty lists, a new message gives none.
        to.emplace();
        cc.emplace();
        for (const auto& person : content->getRecipients()) {
            if (person.type == MSG::cPersonage::TO) to->push_back(escapedHtml(person.name));
            else if (person.type == MSG::cPersonage::CC) cc->push_back(escapedHtml(person.name));
        }
        if (content->isInternet()) flags |= F2MessageRteCodec::kInternet;
        // With an original only the reply setting counts; includeSignatureOnCompose is not looked
        // at.
        if (context.includeSignatureOnReply) signature = escapedSignature();
    } else if (includeSignatureOnCompose) {
        signature = escapedSignature();
    }
    // Stands outside the content test, so a header alone still supplies the date and time.
    if (header) {
        const auto time = static_cast<double>(header->timeStamp());
        using Style = platform::text::DateFormatter::Style;
        at = escapedHtml(dateTextInCurrentLocale(time, Style::Medium) + " " + timeTextInCurrentLocale(time, Style::Medium));
    }
    return F2MessageRteCodec::getOriginalMessage(body, from, to, cc, at, signature, flags, omitSenderDetails);
}
