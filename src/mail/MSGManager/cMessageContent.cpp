/*
 * Turns the JSON of a message's content into plain fields. The constructor runs five setters, each
 * of which fills its own fields, so none relies on another having run. A missing part leaves the
 * defaults from the class in place.
 */
#include "src/mail/MSGManager/cMessageContent.h"

#include <json/json.h>

#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

using JsonRead::member;

cMessageContent::cMessageContent(const MsgID& messageId, const Json::Value& json, UUID currentUser) : id(messageId) {
    SetRecipients(json, currentUser);
    SetBody(json);
    SetFlags(json);
    SetAttachments(json);
    SetOriginator(json);
}

// A user who finds himself among the BCC recipients may not reply to all, since that would show
// the others that he got the message.
void cMessageContent::SetRecipients(const Json::Value& json, UUID currentUser) {
    const Json::Value& list = member(json, "recipients");
    if (list.isArray())
        for (const Json::Value& r : list) recipients.emplace_back(r);
    replyAllAllowed = true;
    for (const cPersonage& p : recipients)
        if (p.type == cPersonage::BCC && p.uuid == currentUser) replyAllAllowed = false;
}

// Pages are joined with nothing between them. An empty page list still counts as plain text being
// available, with an empty body; html is kept beside the text, not in its place.
void cMessageContent::SetBody(const Json::Value& json) {
    const Json::Value& pages = member(json, "textPages");
    if (pages.isArray()) {
        for (const Json::Value& page : pages) body += JsonRead::text(page);
        plainTextAvailable = true;
    }
    const Json::Value& html = member(json, "html");
    if (html.isString()) {
        bodyHtml = html.asString();
        isHtml = true;
    }
}

// If both forwarding flags or both style flags are present, the later one in the list wins.
// Unknown flags are passed over.
void cMessageContent::SetFlags(const Json::Value& json) {
    const Json::Value& flags = member(json, "flags");
    if (!flags.isArray()) return;
    for (const Json::Value& flag : flags) {
        const std::string f = JsonRead::text(flag);
        if (f == "NO_FORWARD") forwardingMode = NO_FORWARD;
        else if (f == "FIRM_FORWARD") forwardingMode = FIRM_FORWARD;
        else if (f == "SHORT_STYLE") style = 1;
        else if (f == "LONG_STYLE") style = 2;
        else if (f == "NO_REPLY") replyAllowed = false;
        else if (f == "REPLY_VIA_ADSK") replyViaADSK = true;
        else if (f == "INET_STYLE") isInternet = true;
        else if (f == "RETRACTED") retracted = true;
    }
}

void cMessageContent::SetAttachments(const Json::Value& json) {
    const Json::Value& list = member(json, "attachments");
    if (!list.isArray()) return;
    // An attachment without a descriptor is dropped, so the list can be shorter than the one in
    // the JSON.
    for (const Json::Value& a : list)
        if (!JsonRead::text(member(a, "descriptor")).empty()) attachments.emplace_back(a);
}

void cMessageContent::SetOriginator(const Json::Value& json) {
    const Json::Value& from = member(json, "originalForwardedFrom");
    if (from.isObject()) originator = std::make_shared<cPersonage>(from);
}

}  // namespace MSG
