/*
 * Declares the parsed content of a message: recipients, both body forms, attachments and what the
 * reader may do with it. The mailbox hands it to the receiver as a pointer to const, so there the
 * fields can be read but not changed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace Json {
class Value;
}

namespace MSG {

// The content of one message, as the content fetch answers it.
class cMessageContent {
public:
    // Leaves the rest at the defaults below: forwarding and replies allowed, no body of either
    // form.
    explicit cMessageContent(const MsgID& id) : id(id) {}
    cMessageContent(const MsgID& id, const Json::Value& json, UUID currentUser);
    cMessageContent(const cMessageContent&) = delete;
    cMessageContent& operator=(const cMessageContent&) = delete;

    const std::vector<cPersonage>& GetRecipients() const { return recipients; }
    const std::string& GetBody() const { return body; }
    const std::string& GetBodyHtml() const { return bodyHtml; }
    ForwardingMode GetForwardingMode() const { return forwardingMode; }
    const std::vector<cAttachment>& GetAttachments() const { return attachments; }
    // Needs a non-const object, so it cannot be called on contents delivered by the mailbox.
    std::vector<cAttachment>& GetMutableAttachments() { return attachments; }
    std::shared_ptr<cPersonage> GetOriginator() const { return originator; }

    MsgID id;
    std::vector<cPersonage> recipients;
    std::string body;
    std::string bodyHtml;
    ForwardingMode forwardingMode = FORWARD_ALLOWED;
    bool replyAllowed = true;
    bool replyAllAllowed = true;
    bool replyViaADSK = false;
    std::vector<cAttachment> attachments;
    // 1 comes from SHORT_STYLE and 2 from LONG_STYLE; without either flag it stays 2.
    std::int32_t style = 2;
    // Null unless the JSON names the one the message was first forwarded from, so test it before
    // use.
    std::shared_ptr<cPersonage> originator;
    bool isHtml = false;
    // Tells a message with empty text from one whose text was not in the JSON.
    bool plainTextAvailable = false;
    bool isInternet = false;
    bool retracted = false;

private:
    void SetRecipients(const Json::Value& json, UUID currentUser);
    void SetBody(const Json::Value& json);
    void SetFlags(const Json::Value& json);
    void SetAttachments(const Json::Value& json);
    void SetOriginator(const Json::Value& json);
};

}  // namespace MSG
