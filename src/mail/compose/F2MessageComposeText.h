#pragma once

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class KXAMessageContent;
class KXAMessageHeader;

// What the quoted header of a reply or forward needs to know of the writer.
struct F2MessageQuoteContext {
    std::string signature;
    bool includeSignatureOnReply = false;
    int identityType = 0;               // 0 the user's own mailbox, 1 the primary shared mailbox
    std::string fullName;               // the signed-in user's name
    std::string primaryMasterName;      // the shared mailbox's name
};

// The texts of composing mail that need no screen: typed recipients (user ids and addresses), the
// cleaning of header texts, and the quoted original of a reply or forward.
class F2MessageComposeText {
public:
    F2MessageComposeText() = delete;

    // A user id typed as text: a leading integer ("42", "  42", "42 abc"), or ">" and a number
    // with blanks around it ("> 42 "); 0 for none and for values below 1.
    static std::uint32_t getUUIDFromCommandLine(std::string_view text);
    // Whether the text starts like a user id (">" or a leading integer), whatever its value.
    static bool looksLikeUserId(std::string_view text);

    // One mail address, by the strict check of the input fields; an address holding a control
    // character or DEL is never one, so no address can carry header lines.
    static bool isValidAddress(std::string_view address);
    // The address (trimmed, any case) is in the internal e-mail domain.
    static bool isKestrolanAddress(std::string_view address);
    static std::string internalEmailDomain();

    // A subject or a name as it goes into a message: every control character (CR and LF among
    // them) and DEL becomes a blank.
    static std::string headerText(std::string_view text);

    // The body of a reply or forward: the original body alone when the sender details are
    // omitted; otherwise two empty lines, the signature when asked, the separator, the From,
    // To, Cc and At lines and the original body.
    // Terminal commands written in braces ("{IBM US Equity &lt;GO&gt;}", any case, blanks inside the
    // braces allowed) become command links; the braces and blanks stay outside the link. One pass,
    // linear in the text.
    static std::string replaceCommandWithKXATypeLink(std::string_view html);

    static std::string quotedBody(const KXAMessageContent& content, const KXAMessageHeader* header,
                                  bool omitSenderDetails, const F2MessageQuoteContext& context);
    // The sender of a quoted original: a received message's sender ("Name (Firm)" with a firm,
    // else name and address), the writer's own name (or the shared mailbox's) for sent mail;
    // none for other messages, or a received one without a sender.
    static std::optional<std::string> quotedFrom(const KXAMessageHeader* header, const F2MessageQuoteContext& context);
    // The original-message object the rich-text editor shows: with an original, its HTML body,
    // sender, To and Cc names and the signature when "include on reply" is on; without one (a new
    // message) only the signature when "include on compose" is on; the date and time with a
    // header. Every text but the original body is HTML-escaped; what is missing is null.
    static Json::Value originalMessageObject(const KXAMessageContent* content, const KXAMessageHeader* header,
                                             bool omitSenderDetails, const F2MessageQuoteContext& context,
                                             bool includeSignatureOnCompose);
};
