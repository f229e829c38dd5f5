#include "src/mail/MSGManager/cUnsentMessage.h"

#include <json/json.h>

#include <atomic>

#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

namespace {

// Tokens are drawn on whatever thread builds a message.
std::atomic<std::uint32_t> tokenCounter{0};


const char* frequencyText(int frequency) {
    static const char* const texts[] = {"EVERYDAY", "BUSINESS_DAY", "WEEKLY", "BIWEEKLY", "MONTHLY",
                                        "QUARTERLY", "SEMI_ANNUAL", "YEARLY", "ONCE"};
    return frequency >= 0 && frequency <= 8 ? texts[frequency] : nullptr;
}

std::string str(const std::string& text) { return JsonRead::compactString(text); }

std::string compactValue(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// A copy of the named members of each element, in the order named (a missing member becomes null).
std::string copiedMembers(const Json::Value& array, std::initializer_list<const char*> names) {
    std::string out = "[";
    bool firstElement = true;
    for (const Json::Value& element : array) {
        out += firstElement ? "{" : ",{";
        firstElement = false;
        bool firstMember = true;
        for (const char* name : names) {
            out += std::string(firstMember ? "\"" : ",\"") + name + "\":" + compactValue(JsonRead::member(element, name));
            firstMember = false;
        }
        out += "}";
    }
    return out + "]";
}

}  // namespace

std::int32_t cUnsentMessage::DrawToken(std::int64_t now) {
    const std::uint32_t counter = tokenCounter.fetch_add(1, std::memory_order_relaxed);
    const std::uint32_t token = static_cast<std::uint32_t>(now) * 1000u + counter % 1000u;
    return static_cast<std::int32_t>(token);
}

cUnsentMessage::cUnsentMessage(const std::string& body) : cUnsentMessage(DrawToken(nowSeconds()), body) {}

cUnsentMessage::cUnsentMessage(std::int32_t token, const std::string& body)
    : cMessage(MsgID(), FolderType::LOCAL_DRAFT, true), token_(token), body_(body) {}

void cUnsentMessage::ResetToken() {
    CheckLock();
    token_ = DrawToken(nowSeconds());
}

std::int32_t cUnsentMessage::GetToken() const {
    CheckLock();
    return token_;
}

std::string cUnsentMessage::GetTokenString() const {
    CheckLock();
    return std::to_string(token_);
}

void cUnsentMessage::SetSubject(const std::string& subject) {
    CheckLock();
    subject_ = subject;
}
void cUnsentMessage::SetType(FolderType::Enum type) {
    CheckLock();
    type_ = type;
}
void cUnsentMessage::SetTimeStamp(std::uint32_t timeStamp) {
    CheckLock();
    timeStamp_ = timeStamp;
}
void cUnsentMessage::SetOriginalMsgID(const MsgID& id) {
    CheckLock();
    originalMsgID_ = id;
}
const MsgID& cUnsentMessage::GetOriginalMsgID() const {
    CheckLock();
    return originalMsgID_;
}
void cUnsentMessage::SetBody(const std::string& body) {
    CheckLock();
    body_ = body;
    plainTextAvailable_ = true;
}
const std::string& cUnsentMessage::GetBody() const {
    CheckLock();
    return body_;
}
void cUnsentMessage::SetBodyHtml(const std::string& html) {
    CheckLock();
    bodyHtml_ = html;
    isHtml_ = true;
}
const std::string& cUnsentMessage::GetBodyHtml() const {
    CheckLock();
    return bodyHtml_;
}
bool cUnsentMessage::IsHtml() const {
    CheckLock();
    return isHtml_;
}
bool cUnsentMessage::IsPlainTextAvailable() const {
    CheckLock();
    return plainTextAvailable_;
}
cUnsentMessage::Frequency cUnsentMessage::FrequencyFromNumber(std::int64_t number) {
    return number >= EVERYDAY && number <= ONCE ? static_cast<Frequency>(number) : EVERYDAY;
}

void cUnsentMessage::SetFrequency(Frequency frequency) {
    CheckLock();
    frequency_ = frequency;
}
cUnsentMessage::Frequency cUnsentMessage::GetFrequency() const {
    CheckLock();
    return frequency_;
}
void cUnsentMessage::SetReleaseTimeStamp(std::int64_t timeStamp) {
    CheckLock();
    releaseTimeStamp_ = timeStamp;
}
std::int64_t cUnsentMessage::GetReleaseTimeStamp() const {
    CheckLock();
    return releaseTimeStamp_;
}
void cUnsentMessage::SetForwardingMode(ForwardingMode mode) {
    CheckLock();
    forwardingMode_ = mode;
}
ForwardingMode cUnsentMessage::GetForwardingMode() const {
    CheckLock();
    return forwardingMode_;
}
void cUnsentMessage::SetState(F2UnsentMessageState state) {
    CheckLock();
    state_ = state;
}
F2UnsentMessageState cUnsentMessage::GetState() const {
    CheckLock();
    return state_;
}
void cUnsentMessage::SetUploadingAttachments(const Json::Value& value) {
    CheckLock();
    uploadingAttachments_ = value;
}
const Json::Value& cUnsentMessage::GetUploadingAttachments() const {
    CheckLock();
    return uploadingAttachments_;
}
void cUnsentMessage::SetFileAttachments(const Json::Value& value) {
    CheckLock();
    fileAttachments_ = value;
}
const Json::Value& cUnsentMessage::GetFileAttachments() const {
    CheckLock();
    return fileAttachments_;
}

void cUnsentMessage::AddRecipient(const cPersonage& person) {
    CheckLock();
    recipients_.push_back(person);
}
void cUnsentMessage::ClearRecipients() {
    CheckLock();
    recipients_.clear();
}
const std::vector<cPersonage>& cUnsentMessage::GetRecipients() const {
    CheckLock();
    return recipients_;
}
void cUnsentMessage::AddAttachment(const cAttachment& attachment) {
    CheckLock();
    attachments_.push_back(attachment);
}
void cUnsentMessage::SetAttachments(const std::vector<cAttachment>& attachments) {
    CheckLock();
    attachments_ = attachments;
}
const std::vector<cAttachment>& cUnsentMessage::GetAttachments() const {
    CheckLock();
    return attachments_;
}
std::vector<cAttachment>& cUnsentMessage::GetMutableAttachments() {
    CheckLock();
    return attachments_;
}

bool cUnsentMessage::IsWaitingAttachmentsUpload() const {
    CheckLock();
    if (!uploadingAttachments_.isArray()) return false;
    for (const Json::Value& element : uploadingAttachments_)
        if (JsonRead::member(element, "fileNode").isNull()) return true;
    return false;
}

std::string cUnsentMessage::ConstructRecipientsString() const {
    std::string out = "[";
    bool firstGroup = true;
    const struct {
        int type;
        const char* flags;
    } groups[] = {{cPersonage::TO, "[\"TO\"]"}, {cPersonage::CC, "[\"CC\"]"}, {cPersonage::BCC, "[\"BCC\"]"},
                  {cPersonage::BTO, "[]"}};
    for (const auto& group : groups) {
        std::vector<std::string> spdl, email, uuid;
        bool any = false;
        for (const cPersonage& p : recipients_) {
            if (p.type != group.type) continue;
            any = true;
            if (!p.alias.empty()) spdl.push_back(str(p.alias));
            else if (p.uuid != 0u) uuid.push_back(p.uuid.toString());
            else if (!p.email.empty()) email.push_back(str(p.email));
        }
        if (!any) continue;
        if (!firstGroup) out += ",";
        firstGroup = false;
        out += std::string("{\"flags\":") + group.flags;
        const auto list = [&out](const char* name, const std::vector<std::string>& entries) {
            if (entries.empty()) return;
            out += std::string(",\"") + name + "\":[";
            for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
            out += "]";
        };
        list("spdlId", spdl);
        list("email", email);
        list("uuid", uuid);
        out += "}";
    }
    return out + "]";
}

std::string cUnsentMessage::ConstructAttachmentsString() const {
    CheckLock();
    std::string out = "[";
    bool first = true;
    for (const cAttachment& a : attachments_) {
        if (!first) out += ",";
        first = false;
        out += "{\"mimeType\":" + str(a.mimeType) + ",\"descriptor\":" + str(a.descriptor);
        if (!a.displayableName.empty()) out += ",\"displayableName\":" + str(a.displayableName);
        if (a.size != 0) out += ",\"size\":" + std::to_string(a.size);
        if (!a.contents.empty()) out += ",\"contents\":" + str(a.contents);
        if (!a.imageContentId.empty()) out += ",\"imageContentId\":" + str(a.imageContentId);
        if (!a.imageContentIdAsFilename.empty())
            out += ",\"imageContentIdAsFilename\":" + str(a.imageContentIdAsFilename);
        if (!a.imageContentType.empty()) out += ",\"imageContentType\":" + str(a.imageContentType);
        if (!a.imageContentEncoding.empty()) out += ",\"imageContentEncoding\":" + str(a.imageContentEncoding);
        out += "}";
    }
    return out + "]";
}

std::string cUnsentMessage::ConstructUploadingAttachmentsString() const {
    CheckLock();
    return copiedMembers(uploadingAttachments_,
                         {"fileNode", "fileName", "fileHashFunc", "fileHashValue", "mimeType", "displayableName"});
}

std::string cUnsentMessage::ConstructFileAttachmentsString() const {
    CheckLock();
    return copiedMembers(fileAttachments_, {"displayableName", "documentId"});
}

std::string cUnsentMessage::ConstructDelayString() const {
    CheckLock();
    std::string out = "{";
    if (const char* text = frequencyText(frequency_)) out += std::string("\"frequency\":\"") + text + "\",";
    return out + "\"releaseTimeStamp\":" + std::to_string(releaseTimeStamp_) + "}";
}

std::string cUnsentMessage::ConstructOptionsString() const {
    CheckLock();
    std::vector<std::string> members;
    if (forwardingMode_ == NO_FORWARD) members.emplace_back("\"allowForwarding\":\"NO_FORWARD\"");
    else if (forwardingMode_ == FIRM_FORWARD) members.emplace_back("\"allowForwarding\":\"FIRM_FORWARD\"");
    if (releaseTimeStamp_ != 0) members.push_back("\"delay\":" + ConstructDelayString());
    if (!originalMsgID_.empty()) members.push_back("\"originalId\":" + str(originalMsgID_.str()));
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) out += (i ? "," : "") + members[i];
    return out + "}";
}

std::string cUnsentMessage::ConstructComposeString(UUID sender) const {
    CheckLock();
    std::string out = "{\"compose\":{\"duplicateToken\":" + std::to_string(token_) +
                      ",\"sender\":" + sender.toString() + ",\"recipients\":" + ConstructRecipientsString();
    if (!attachments_.empty()) out += ",\"attachments\":" + ConstructAttachmentsString();
    if (IsWaitingAttachmentsUpload())
        throw KXException(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ":Attachment upload not finished");
    if (uploadingAttachments_.isArray() && !uploadingAttachments_.empty())
        out += ",\"fileUploadAttachments\":" + ConstructUploadingAttachmentsString();
    if (fileAttachments_.isArray() && !fileAttachments_.empty())
        out += ",\"fileAttachments\":" + ConstructFileAttachmentsString();
    out += ",\"composeOptions\":" + ConstructOptionsString();
    out += ",\"subject\":" + str(subject_);
    if (isHtml_) out += ",\"html\":" + str(bodyHtml_);
    else out += ",\"text\":" + str(body_);
    return out + ",\"isRecipSettingFromMsg9\":true}}";
}

}  // namespace MSG
