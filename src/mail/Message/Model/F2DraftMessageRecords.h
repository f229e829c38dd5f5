#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"

class F2FileDocument;
class F2FileUploadDocument;

// A recipient of a stored draft, in the order the user entered it. Read-only; each member of
// another type reads as absent.
class F2DraftMessageRecipient {
public:
    explicit F2DraftMessageRecipient(Json::Value json) : json_(std::move(json)) {}
    const Json::Value& json() const { return json_; }
    // The user id; 0 for none.
    std::int64_t uuid() const;
    std::string email() const;
    std::string displayName() const;
    // The speed-dial alias of an address-book entry.
    std::string alias() const;
    // 1 "TO", 2 "CC", 3 "BCC", 4 "BTO"; 0 when absent.
    std::int64_t flags() const;

private:
    Json::Value json_;
};

// An attachment carried in a stored draft: its MIME type, reference and name. The engine's inline
// image members ride along unread.
class F2DraftMessageAttachment {
public:
    explicit F2DraftMessageAttachment(Json::Value json) : json_(std::move(json)) {}
    const Json::Value& json() const { return json_; }
    std::string type() const;
    std::string descriptor() const;
    std::string displayName() const;

private:
    Json::Value json_;
};

// A changeable copy of a draft: the sending state and the upload attachments are set here,
// everything else of the draft is carried in the copied object untouched.
class F2MutableDraftMessage {
public:
    // The copy with "state" written from the draft's state, so a defaulted state becomes explicit.
    static F2MutableDraftMessage fromDraftMessage(const F2DraftMessage& draft);

    const F2MessageIndexPath& indexPath() const { return indexPath_; }
    const Json::Value& json() const { return json_; }
    std::int64_t state() const;
    void setState(std::int64_t state);
    // The "fileUploadAttachments" array (null when absent); set takes a copy (an array, or null
    // to remove the member).
    const Json::Value& fileUploadAttachments() const;
    void setFileUploadAttachments(const Json::Value& attachments);
    // An immutable draft of the copy as it stands.
    std::shared_ptr<const F2DraftMessage> draftMessage() const;

private:
    F2MutableDraftMessage(Json::Value json, F2MessageIndexPath indexPath)
        : json_(std::move(json)), indexPath_(std::move(indexPath)) {}
    Json::Value json_;
    F2MessageIndexPath indexPath_;
};

// A document of the user's server files attached to a draft: {"displayableName", "documentId",
// "totalSize"} (the size for display; it is not sent).
class F2MessageFileAttachment {
public:
    F2MessageFileAttachment() = delete;
    static Json::Value fromFileDocument(const F2FileDocument& document);
};

// A file uploaded for a draft: "serialisedFileUpload" {"url"} finds the upload again (not sent);
// once the upload succeeded also the server's "fileName" and "fileNode", the hash, MIME type and
// name.
class F2MessageFileUploadAttachment {
public:
    F2MessageFileUploadAttachment() = delete;
    static Json::Value fromFileUploadDocument(const F2FileUploadDocument& document);
    // The upload URL of a record, or "".
    static std::string url(const Json::Value& attachment);
};
