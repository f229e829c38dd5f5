#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

// One message as lists show it: a message event of a mailbox queue (or a stored draft, see
// F2DraftMessage) with its address and its person. Immutable once made — a change of flags or
// tags makes a new header over a changed copy — so headers cross threads freely. Readers check
// each member's type: a member of another type reads as absent (0, empty, no flags).
//
// A header made from a queue item's text (`fromEnrichment`) reads the text when one of its
// members is first asked for, not before (a search makes a header for every match, most of which
// no row ever shows); the address is known at once.
class F2MessageHeader : public std::enable_shared_from_this<F2MessageHeader> {
public:
    using Ptr = std::shared_ptr<const F2MessageHeader>;

    // A stored draft (an object with "pendingType") or a plain header. std::invalid_argument
    // ("indexPath.messageId cannot be nil") for a path without a message id.
    static Ptr fromJSONObject(const Json::Value& json, const F2MessageIndexPath& indexPath);
    static Ptr fromJSONObject(Json::Value&& json, const F2MessageIndexPath& indexPath);
    // The index path from the object's "id" and the mailbox (headers travelling outside a queue,
    // in server replies): none when "id" is no text.
    static Ptr fromJSONObject(const Json::Value& json, const F2MessageFolderIdPath& mailbox);
    // From a queue item; nothing (logged, without the text) when the enrichment is no JSON object.
    static Ptr fromTarvoQId(const std::string& itemId, const std::string& enrichment,
                            const F2MessageFolderIdPath& mailbox);
    // From a queue item's text at a known address: nothing (not logged) when the text is no JSON
    // object, else a header that reads the text when first asked (a stored draft is read at once).
    // `marksAtOnce`: its flags, tags and time are picked out of the text now, where the text's
    // form allows, so that asking for them reads no more of it.
    static Ptr fromEnrichment(const std::string& enrichment, const F2MessageIndexPath& indexPath,
                              bool marksAtOnce = false);

    F2MessageHeader(Json::Value json, F2MessageIndexPath indexPath);
    // What lists sort, filter and count by: the texts of "flags" and "tags" and the whole number
    // "timestamp", as the readers below give them.
    struct Marks {
        std::vector<std::string> flags;
        std::vector<std::string> tags;
        std::int64_t timestamp = 0;  // read once: lists compare headers by it many times over
    };
    // Over the text of a JSON object (MSG::JsonRead::isPlainObjectText), read when first asked;
    // its marks, when known from the text already, are not read again (a filter or a count that
    // asks only for them reads no more of the text).
    struct UnreadText {
        std::string text;
        std::optional<Marks> marks;
    };
    F2MessageHeader(UnreadText text, F2MessageIndexPath indexPath);
    virtual ~F2MessageHeader() = default;
    F2MessageHeader(const F2MessageHeader&) = delete;
    F2MessageHeader& operator=(const F2MessageHeader&) = delete;

    const Json::Value& json() const { return read().json; }
    const F2MessageIndexPath& indexPath() const { return indexPath_; }
    const std::string& messageId() const { return indexPath_.messageId(); }
    const std::string& mailboxId() const { return indexPath_.mailboxId(); }
    // The person the list shows: the sender, or for a draft its first recipient.
    virtual const F2TarvoMsgPersonage& personage() const { return basePersonage(); }

    std::int64_t timestamp() const { return marks().timestamp; }
    std::string subject() const;
    std::int64_t recipientCount() const;
    const std::vector<std::string>& flags() const { return marks().flags; }
    const std::vector<std::string>& tags() const { return marks().tags; }
    std::optional<std::string> fillId() const;

    virtual bool failed() const { return false; }
    virtual bool isDraft() const { return false; }

    bool valueForFlag(const std::string& flag) const;
    // This very header (held by a shared pointer) when the flag already has that value; else a plain header over a copy whose
    // "flags" gains the flag (true) or loses every occurrence of it (false).
    Ptr messageHeaderByChangingFlag(const std::string& flag, bool value) const;
    // A plain header over a copy whose "tags" has `added` appended in order, then every occurrence
    // of each of `removed` taken out.
    Ptr messageHeaderByAddingTags(const std::vector<std::string>& added, const std::vector<std::string>& removed) const;

    // The person's display name; "+" after it for a sent message of more than one recipient.
    virtual std::string personageDisplayName() const;
    bool isEqualToMessageHeader(const F2MessageHeader& other) const;
    std::size_t hash() const;
    // The later time first; equal times by index path. Negative when this header comes first.
    int compare(const F2MessageHeader& other) const;
    std::string description() const;

    // "READ" or "REPLIED".
    bool isRead() const;
    // The message list opens the first header that answers true: a read inbox message, or any
    // message of another mailbox.
    bool shouldUseAsSegueTarget() const;

    const std::string& idForTarvoQ() const { return messageId(); }
    std::string enrichmentForTarvoQ() const;

protected:
    static Ptr makePlain(Json::Value json, const F2MessageIndexPath& indexPath);

private:
    static std::vector<std::string> texts(const Json::Value& json, const char* member);

    // What the header holds once its text is read; made once, then never changed.
    struct Read {
        Json::Value json;
    };
    static void fill(Read& read, Json::Value json);
    static Marks marksOf(const Json::Value& json);
    // The person of the "personageXxx" members, made when first asked (most headers a mailbox
    // makes, as it receives or pages, are never shown).
    const F2TarvoMsgPersonage& basePersonage() const;
    const Read& read() const {
        std::call_once(readOnce_, [this] { readText(); });
        return read_;
    }
    void readText() const;
    // Known from the start (set before the header is shared), or made with the read.
    const Marks& marks() const {
        if (!marksAtHand_) read();
        return marks_;
    }

    const F2MessageIndexPath indexPath_;
    const bool marksAtHand_;
    mutable std::once_flag readOnce_;
    mutable std::string text_;  // until read
    mutable Read read_;
    mutable Marks marks_;
    mutable std::once_flag personageOnce_;
    mutable F2TarvoMsgPersonage personage_;
};

class F2DraftMessageRecipient;
class F2DraftMessageAttachment;

// A header of "LOCAL_DRAFT" or "LOCAL_UNSENT": a stored draft as the mail engine writes it (its
// recipients in the order entered, attachments, file and upload attachments, body, send options),
// read as a header so that drafts and unsent messages list like any message.
class F2DraftMessage : public F2MessageHeader {
public:
    F2DraftMessage(Json::Value json, F2MessageIndexPath indexPath);
    // Whether the object is a stored draft (it has "pendingType").
    static bool isLocalMessageJSONObject(const Json::Value& json);
    // The draft of a stored item: its mailbox the one of the engine folder type in "pendingType"
    // (5 "LOCAL_UNSENT", 6 "LOCAL_DRAFT"); none for another type or an empty id.
    static std::shared_ptr<const F2DraftMessage> fromJSONObject(const Json::Value& json, std::int32_t owner,
                                                                const std::string& messageId);

    std::int64_t pendingType() const;
    // 0 draft, 1 waiting for uploads, 2 failed, 4 being sent. Without a whole number in "state":
    // 4 in "LOCAL_UNSENT" (it was on its way), 0 elsewhere.
    std::int64_t state() const { return state_; }
    bool failed() const override { return state_ == 2; }
    bool isDraft() const override { return true; }
    // The first recipient as a person; none without recipients.
    const F2TarvoMsgPersonage& personage() const override { return firstRecipient_; }
    // The first recipient's "displayName" (else its person's display name), with "+" when there
    // are two or more recipients; empty without recipients.
    std::string personageDisplayName() const override { return recipientsDisplayName_; }

    // The object arrays; entries that are no objects are left out.
    std::vector<F2DraftMessageRecipient> recipients() const;
    std::vector<F2DraftMessageAttachment> attachments() const;
    // "fileAttachments" and "fileUploadAttachments" as stored (null when absent or no array).
    const Json::Value& fileAttachments() const;
    const Json::Value& fileUploadAttachments() const;

private:
    std::int64_t state_ = 0;
    F2TarvoMsgPersonage firstRecipient_;
    std::string recipientsDisplayName_;
};

// "Mon d hh:mm" in local time; the debug form adds seconds and shows "n/a" for 2147483647.
class F2MessageDateFormatter {
public:
    F2MessageDateFormatter() = delete;
    static std::string dateStringFromTimestamp(std::int64_t timestamp);
    static std::string debugDateStringFromTimestamp(std::int64_t timestamp);
};
