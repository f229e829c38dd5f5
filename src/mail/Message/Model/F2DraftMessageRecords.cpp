#include "src/mail/Message/Model/F2DraftMessageRecords.h"

#include <json/json.h>

#include "src/upload/F2FileUploadService.h"

namespace {

const Json::Value* draftRecordMember(const Json::Value& json, const char* name) {
    if (!json.isObject()) return nullptr;
    const Json::Value* value = json.find(name, name + std::char_traits<char>::length(name));
    return value && !value->isNull() ? value : nullptr;
}

std::string draftRecordText(const Json::Value& json, const char* name) {
    const Json::Value* value = draftRecordMember(json, name);
    return value && value->isString() ? value->asString() : std::string();
}

std::int64_t draftRecordNumber(const Json::Value& json, const char* name) {
    const Json::Value* value = draftRecordMember(json, name);
    if (!value || value->isBool() || !value->isNumeric()) return 0;
    if (value->isInt64()) return value->asInt64();
    const double d = value->asDouble();
    return d >= -9.2e18 && d <= 9.2e18 ? static_cast<std::int64_t>(d) : 0;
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

std::int64_t F2MutableDraftMessage::state() const { return draftRecordNumber(json_, "state"); }

void F2MutableDraftMessage::setState(std::int64_t state) { json_["state"] = static_cast<Json::Int64>(state); }

const Json::Value& F2MutableDraftMessage::fileUploadAttachments() const {
    static const Json::Value none;
    const Json::Value* value = draftRecordMember(json_, "fileUploadAttachments");
    return value && value->isArray() ? *value : none;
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
    record["serialisedFileUpload"]["url"] = document.url();
    if (document.state() != F2FileUploadDocument::Succeeded) return record;
    if (const auto name = document.responseFileName()) record["fileName"] = *name;
    if (const auto node = document.responseNode()) record["fileNode"] = *node;
    record["fileHashFunc"] = document.hashFunction();
    record["fileHashValue"] = document.hashValue();
    record["mimeType"] = document.mimeType();
    record["displayableName"] = document.displayableName();
    return record;
}

std::string F2MessageFileUploadAttachment::url(const Json::Value& attachment) {
    const Json::Value* serialised = draftRecordMember(attachment, "serialisedFileUpload");
    return serialised ? draftRecordText(*serialised, "url") : std::string();
}
