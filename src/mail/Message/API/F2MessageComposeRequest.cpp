#include "src/mail/Message/API/F2MessageComposeRequest.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <map>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

namespace {

// The declared members of each compose record, and the record each object member or array of
// objects holds: what a clean copy keeps.
struct ComposeRecord {
    std::initializer_list<const char*> members;
    std::map<std::string, const ComposeRecord*> nested;
};

const ComposeRecord kComposeDelay{{"frequency", "releaseTimeStamp"}, {}};
const ComposeRecord kComposeOptions{{"allowForwarding", "noReply", "delay", "originalId"}, {{"delay", &kComposeDelay}}};
const ComposeRecord kComposeAddress{{"flags", "spdlId", "uuid", "email"}, {}};
const ComposeRecord kComposeAttachment{{"mimeType", "descriptor", "displayableName", "documentId", "suggestedFileName",
                                        "size", "hidden", "contents", "imageContentId", "imageContentType",
                                        "imageContentEncoding", "imageContentIdAsFilename"},
                                       {}};
const ComposeRecord kComposeFileAttachment{{"displayableName", "documentId"}, {}};
const ComposeRecord kComposeFileUploadAttachment{
    {"fileNode", "fileName", "fileHashFunc", "fileHashValue", "mimeType", "displayableName"}, {}};
const ComposeRecord kComposeByCompose{{"duplicateToken", "sender", "recipients", "subject", "html", "text",
                                       "isRecipSettingFromMsg9", "attachments", "fileAttachments",
                                       "fileUploadAttachments", "composeOptions"},
                                      {{"recipients", &kComposeAddress},
                                       {"attachments", &kComposeAttachment},
                                       {"fileAttachments", &kComposeFileAttachment},
                                       {"fileUploadAttachments", &kComposeFileUploadAttachment},
                                       {"composeOptions", &kComposeOptions}}};

Json::Value composeCleanCopy(const Json::Value& object, const ComposeRecord& record) {
    Json::Value clean(Json::objectValue);
    if (!object.isObject()) return clean;
    for (const char* member : record.members) {
        const Json::Value* value = object.find(member, member + std::char_traits<char>::length(member));
        if (!value) continue;
        const auto nested = record.nested.find(member);
        if (nested == record.nested.end()) {
            clean[member] = *value;
        } else if (value->isArray()) {
            Json::Value items(Json::arrayValue);
            for (const auto& item : *value)
                if (item.isObject()) items.append(composeCleanCopy(item, *nested->second));
            clean[member] = std::move(items);
        } else if (value->isObject()) {
            clean[member] = composeCleanCopy(*value, *nested->second);
        }
    }
    return clean;
}

std::int64_t composeDraftNumber(const Json::Value& json, const char* name) {
    return MSG::JsonRead::int64(MSG::JsonRead::member(json, name));
}

std::string composeDraftText(const Json::Value& json, const char* name) {
    return MSG::JsonRead::text(MSG::JsonRead::member(json, name));
}

// One address record from the recipients of one kind, in their order: an alias, else a user id
// of 1 or more, else an e-mail address; a recipient with none of them is left out.
void composePopulateAddress(Json::Value& address, const std::vector<const F2DraftMessageRecipient*>& recipients) {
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
    if (forwarding == 1) options["allowForwarding"] = F2TarvoMsgComposeOptionsNoForward;
    else if (forwarding == 2) options["allowForwarding"] = F2TarvoMsgComposeOptionsFirmForward;
    if (const auto release = composeDraftNumber(draft, "delayUntil"); release != 0) {
        Json::Value delay(Json::objectValue);
        const auto frequency = composeDraftNumber(draft, "frequency");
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
    Json::Value compose(Json::objectValue);
    // The token is the item id, signed decimal text.
    errno = 0;
    char* end = nullptr;
    const long long token = std::strtoll(draft.messageId().c_str(), &end, 10);
    compose["duplicateToken"] = static_cast<Json::Int64>(errno == 0 && end && *end == '\0' ? token : 0);
    compose["sender"] = draft.indexPath().owner();

    const auto recipients = draft.recipients();
    static constexpr std::int64_t kKinds[] = {1, 2, 3, 4};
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
        compose["recipients"].append(std::move(address));
    }

    for (const auto& attachment : draft.attachments()) {
        Json::Value copy = attachment.json();
        copy["mimeType"] = attachment.type();
        copy["displayableName"] = attachment.displayName();
        compose["attachments"].append(std::move(copy));
    }
    if (draft.fileAttachments().isArray()) compose["fileAttachments"] = draft.fileAttachments();
    if (draft.fileUploadAttachments().isArray()) compose["fileUploadAttachments"] = draft.fileUploadAttachments();

    Json::Value options(Json::objectValue);
    composePopulateOptions(options, json);
    compose["composeOptions"] = std::move(options);

    compose["subject"] = draft.subject();
    if (!MSG::JsonRead::member(json, "isHtml").isNull()) compose["html"] = composeDraftText(json, "contentHtml");
    else compose["text"] = composeDraftText(json, "content");
    compose["isRecipSettingFromMsg9"] = true;

    Json::Value request(Json::objectValue);
    request["compose"] = composeCleanCopy(compose, kComposeByCompose);
    return request;
}

std::string F2MessageComposeRequest::textFromDraftMessage(const F2DraftMessage& draft) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, fromDraftMessage(draft));
}
