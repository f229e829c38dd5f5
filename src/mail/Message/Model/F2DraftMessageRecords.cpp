/*
 * Reads and builds the JSON records that make up a stored draft. The recipient and attachment
 * getters go through two helpers that look up a member and convert it on each call, so nothing is
 * cached. A changeable draft starts from an immutable one, is edited in its own JSON object, and
 * becomes an immutable draft again through draftMessage(). The attachment builders write plain
 * records, which can go into the list that setFileUploadAttachments() stores.
 */
#include "src/mail/Message/Model/F2DraftMessageRecords.h"

#include <json/json.h>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/upload/F2FileUploadService.h"

namespace {

std::string draftRecordText(const Json::Value& json, const char* name) {
    return MSG::JsonRead::text(MSG::JsonRead::member(json, name));
}

std::int64_t draftRecordNumber(const Json::Value& json, const char* name) {
    return MSG::JsonRead::int64(MSG::JsonRead::member(json, name));
}

}  // namespace

std::int64_t F2DraftMessageRecipient::uuid() const { return draftRecordNumber(json_, "uuid"); }
std::string F2DraftMessageRecipient::email() const { return draftRecordText(json_, "email"); }
std::string F2DraftMessageRecipient::displayName() const { return draftRecordText(json_, "displayName"); }
std::string F2DraftMessageRecipient::alias() const { return draftRecordText(json_, "alias"); }
std::int64_t F2DraftMessageRecipient::flags() const { return draftRecordNumber(json_, "flags"); }

std::string F2DraftMessageAttachment::type() const { return draftRecordText(json_, "type"); }
std::string F2DraftMessageAttachment::descriptor() const { return draftRecordText(json_, "descriptor"); }
std::string F2DraftMessageAttachment::displayName() const { return draftRecordText(json_, "displayName"); }

F2MutableDraftMessage F2MutableDraftMessage::fromDraftMessage(const F2DraftMessage& draft) {
    F2MutableDraftMessage copy(draft.json(), draft.indexPath());
    copy.setState(draft.state());
    return copy;
}

// Reads the raw member and knows no default of F2DraftMessage; it agrees with the draft because
// fromDraftMessage writes the state first.
std::int64_t F2MutableDraftMessage::state() const { return draftRecordNumber(json_, "state"); }

// Json::Value takes several integer types; the cast picks the signed 64-bit one and avoids an
// ambiguous overload where std::int64_t is a different type.
void F2MutableDraftMessage::setState(std::int64_t state) { json_["state"] = static_cast<Json::Int64>(state); }

const Json::Value& F2MutableDraftMessage::fileUploadAttachments() const {
    // Static because the result is returned by reference and must outlive the call. A member of
    // another type yields this null too.
    static const Json::Value none;
    const Json::Value& value = MSG::JsonRead::member(json_, "fileUploadAttachments");
    return value.isArray() ? value : none;
}

void F2MutableDraftMessage::setFileUploadAttachments(const Json::Value& attachments) {
    if (attachments.isArray()) json_["fileUploadAttachments"] = attachments;
    else json_.removeMember("fileUploadAttachments");
}

std::shared_ptr<const F2DraftMessage> F2MutableDraftMessage::draftMessage() const {
    return std::make_shared<const F2DraftMessage>(json_, indexPath_);
}

Json::Value F2MessageFileAttachment::fromFileDocument(const F2FileDocument& document) {
    Json::Value record(Json::objectValue);
    record["displayableName"] = document.displayName();
    record["documentId"] = document.documentId();
    record["totalSize"] = static_cast<Json::Int64>(document.totalSize());
    return record;
}

Json::Value F2MessageFileUploadAttachment::fromFileUploadDocument(const F2FileUploadDocument& document) {
    Json::Value record(Json::objectValue);
    // Written before the state check, so an upload still running or failed can be found again;
    // indexing the absent member creates the nested object.
    record["serialisedFileUpload"]["url"] = document.url();
    if (document.state() != F2FileUploadDocument::Succeeded) return record;
    // The server's name and node are optional even after success: a missing one leaves its key out
    // instead of storing null.
    if (const auto name = document.responseFileName()) record["fileName"] = *name;
    if (const auto node = document.responseNode()) record["fileNode"] = *node;
    record["fileHashFunc"] = document.hashFunction();
    record["fileHashValue"] = document.hashValue();
    record["mimeType"] = document.mimeType();
    record["displayableName"] = document.displayableName();
    return record;
}

std::string F2MessageFileUploadAttachment::url(const Json::Value& attachment) {
    return draftRecordText(MSG::JsonRead::member(attachment, "serialisedFileUpload"), "url");
}
