/*
 * Turns a stored draft into the JSON tree of a compose request, or into its text. The draft's raw
 * JSON supplies the send options and the body, while its typed accessors supply recipients,
 * attachments, subject and sender. The parts are collected in one compose record, and its cleaned
 * copy becomes the "compose" member of the result. Nothing is kept between calls and the draft is
 * only read, so the same draft can be converted again.
 */
#include "src/mail/Message/API/F2MessageComposeRequest.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2TarvoMsgByCompose.h"

namespace {

std::int64_t composeDraftNumber(const Json::Value& json, const char* name) {
    return MSG::JsonRead::int64(MSG::JsonRead::member(json, name));
}

std::string composeDraftText(const Json::Value& json, const char* name) {
    return MSG::JsonRead::text(MSG::JsonRead::member(json, name));
}

// One address record from the recipients of one kind, in their order: an alias, else a user id
// of 1 or more, else an e-mail address; a recipient with none of them is left out.
void composePopulateAddress(Json::Value& address, const std::vector<const F2DraftMessageRecipient*>& recipients) {
    // Each list is created by its first append, so a kind without e-mail recipients has no "email"
    // member at all. For example, an alias "a" followed by user 7 gives "spdlId":["a"] and
    // "uuid":[7].
    for (const auto* recipient : recipients) {
        if (const auto alias = recipient->alias(); !alias.empty()) {
            address["spdlId"].append(alias);
        } else if (const auto uuid = recipient->uuid(); uuid >= 1) {
            address["uuid"].append(static_cast<Json::Int64>(uuid));
        } else if (const auto email = recipient->email(); !email.empty()) {
            address["email"].append(email);
        }
    }
}

void composePopulateOptions(Json::Value& options, const Json::Value& draft) {
    const auto forwarding = composeDraftNumber(draft, "forwardingFlags");
    // Values other than 1 and 2 leave "allowForwarding" out of the options.
    if (forwarding == 1) options["allowForwarding"] = F2TarvoMsgComposeOptionsNoForward;
    else if (forwarding == 2) options["allowForwarding"] = F2TarvoMsgComposeOptionsFirmForward;
    // Zero means no delayed send, and then the whole "delay" object is absent.
    if (const auto release = composeDraftNumber(draft, "delayUntil"); release != 0) {
        Json::Value delay(Json::objectValue);
        const auto frequency = composeDraftNumber(draft, "frequency");
        // The range check guards the table index. A frequency of 2 gives "WEEKLY", while 9 or -1
        // leaves the member out and still sends the release time.
        if (frequency >= 0 && frequency < static_cast<std::int64_t>(std::size(F2TarvoMsgDelayOptionsFrequencies)))
            delay["frequency"] = F2TarvoMsgDelayOptionsFrequencies[frequency];
        delay["releaseTimeStamp"] = static_cast<Json::Int64>(release);
        options["delay"] = std::move(delay);
    }
    if (const auto original = composeDraftText(draft, "originalMessageId"); !original.empty())
        options["originalId"] = original;
}

}  // namespace

Json::Value F2MessageComposeRequest::fromDraftMessage(const F2DraftMessage& draft) {
    const Json::Value& json = draft.json();
    F2TarvoMsgByCompose compose;
    // The token is the item id, signed decimal text.
    errno = 0;
    // strtoll reports overflow only through errno and does not clear an older error, hence the
    // reset before it. The end check rejects trailing text: "42" gives 42, while "42x" or a number
    // too large for the type gives 0.
    char* end = nullptr;
    const long long token = std::strtoll(draft.messageId().c_str(), &end, 10);
    compose.setDuplicateToken(errno == 0 && end && *end == '\0' ? token : 0);
    compose.setSender(draft.indexPath().owner());

    // The per-kind lists below hold pointers into this local vector, so it has to outlive the loop
    // and stay unchanged.
    const auto recipients = draft.recipients();
    static constexpr std::int64_t kKinds[] = {1, 2, 3, 4};
    // One address record is built for each kind that has recipients, in the order 1 to 4. The
    // match is by equality, so a recipient whose flags are outside 1 to 4 goes into no record.
    // Kind 4 keeps an empty "flags" array.
    for (const auto kind : kKinds) {
        std::vector<const F2DraftMessageRecipient*> ofKind;
        for (const auto& recipient : recipients)
            if (recipient.flags() == kind) ofKind.push_back(&recipient);
        if (ofKind.empty()) continue;
        Json::Value address(Json::objectValue);
        address["flags"] = Json::Value(Json::arrayValue);
        if (kind == 1) address["flags"].append(F2TarvoMsgAddressFlagTO);
        if (kind == 2) address["flags"].append(F2TarvoMsgAddressFlagCC);
        if (kind == 3) address["flags"].append(F2TarvoMsgAddressFlagBCC);
        composePopulateAddress(address, ofKind);
        compose.addRecipients(std::move(address));
    }

    for (const auto& attachment : draft.attachments()) {
        // The two members are set on a copy, which leaves the draft's own attachment object as it
        // was.
        Json::Value copy = attachment.json();
        copy["mimeType"] = attachment.type();
        copy["displayableName"] = attachment.displayName();
        compose.addAttachment(std::move(copy));
    }
    // Anything but an array, such as null for a draft without files, leaves the record's member
    // unset.
    if (draft.fileAttachments().isArray()) compose.setFileAttachments(draft.fileAttachments());
    if (draft.fileUploadAttachments().isArray()) compose.setFileUploadAttachments(draft.fileUploadAttachments());

    Json::Value options(Json::objectValue);
    composePopulateOptions(options, json);
    compose.setComposeOptions(std::move(options));

    compose.setSubject(draft.subject());
    // Exactly one body is set, either HTML or plain text, and each is read from its own member of
    // the draft.
    if (!MSG::JsonRead::member(json, "isHtml").isNull()) compose.setHtml(composeDraftText(json, "contentHtml"));
    else compose.setText(composeDraftText(json, "content"));
    compose.setIsRecipSettingFromMsg9(true);

    Json::Value request(Json::objectValue);
    request["compose"] = compose.cleanCopy().json();
    return request;
}

std::string F2MessageComposeRequest::textFromDraftMessage(const F2DraftMessage& draft) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, fromDraftMessage(draft));
}
