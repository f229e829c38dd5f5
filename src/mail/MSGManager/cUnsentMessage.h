#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/mail/MSGManager/F2UnsentMessageState.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cMessage.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace MSG {

// A draft, or a message handed over for sending and not yet confirmed. Its token names it before
// the server gives it an id: the item id in the device's draft and unsent queues and the compose
// request's duplicate token. Callers hold the record's lock around a run of calls.
class cUnsentMessage : public cMessage {
public:
    enum Frequency {
        EVERYDAY = 0, BUSINESS_DAY = 1, WEEKLY = 2, BIWEEKLY = 3, MONTHLY = 4, QUARTERLY = 5, SEMI_ANNUAL = 6,
        YEARLY = 7, ONCE = 8
    };
    // A stored number as a frequency; one that names none reads as absent (EVERYDAY, 0).
    static Frequency FrequencyFromNumber(std::int64_t number);

    explicit cUnsentMessage(const std::string& body);
    cUnsentMessage(std::int32_t token, const std::string& body);

    // A token from the given time and the program-wide counter (which it advances).
    static std::int32_t DrawToken(std::int64_t nowSeconds);

    void ResetToken();
    std::int32_t GetToken() const;
    std::string GetTokenString() const;

    void SetSubject(const std::string& subject);
    void SetType(FolderType::Enum type);
    void SetTimeStamp(std::uint32_t timeStamp);
    void SetOriginalMsgID(const MsgID& id);
    const MsgID& GetOriginalMsgID() const;
    void SetBody(const std::string& body);
    const std::string& GetBody() const;
    void SetBodyHtml(const std::string& html);
    const std::string& GetBodyHtml() const;
    bool IsHtml() const;
    bool IsPlainTextAvailable() const;
    void SetFrequency(Frequency frequency);
    Frequency GetFrequency() const;
    void SetReleaseTimeStamp(std::int64_t timeStamp);
    std::int64_t GetReleaseTimeStamp() const;
    void SetForwardingMode(ForwardingMode mode);
    ForwardingMode GetForwardingMode() const;
    void SetState(F2UnsentMessageState state);
    F2UnsentMessageState GetState() const;
    void SetUploadingAttachments(const Json::Value& value);
    const Json::Value& GetUploadingAttachments() const;
    void SetFileAttachments(const Json::Value& value);
    const Json::Value& GetFileAttachments() const;

    void AddRecipient(const cPersonage& person);
    void ClearRecipients();
    const std::vector<cPersonage>& GetRecipients() const;
    void AddAttachment(const cAttachment& attachment);
    void SetAttachments(const std::vector<cAttachment>& attachments);
    const std::vector<cAttachment>& GetAttachments() const;
    std::vector<cAttachment>& GetMutableAttachments();

    bool IsWaitingAttachmentsUpload() const;
    // The compose request's body; throws KXException while an upload is still running.
    std::string ConstructComposeString(UUID sender) const;

    std::string ConstructAttachmentsString() const;
    std::string ConstructUploadingAttachmentsString() const;
    std::string ConstructFileAttachmentsString() const;
    std::string ConstructOptionsString() const;
    std::string ConstructDelayString() const;

private:
    std::string ConstructRecipientsString() const;

    std::int32_t token_;
    std::string body_;
    std::string bodyHtml_;
    MsgID originalMsgID_;
    std::vector<cPersonage> recipients_;
    std::vector<cAttachment> attachments_;
    Json::Value uploadingAttachments_;
    Json::Value fileAttachments_;
    Frequency frequency_ = ONCE;
    std::int64_t releaseTimeStamp_ = 0;
    ForwardingMode forwardingMode_ = FORWARD_ALLOWED;
    bool isHtml_ = false;
    bool plainTextAvailable_ = false;
    F2UnsentMessageState state_ = F2UnsentMessageStateDraft;
};

}  // namespace MSG
