#pragma once

#include <optional>
#include <string>

// The store's mailbox ids: the server mailboxes "INBOX" and "OUTBOX", the device's "LOCAL_DRAFT"
// and "LOCAL_UNSENT"; and the tag id of the inbox folder (no mailbox).
extern const char* const kF2TarvoMsgFolderIdAllIncoming;  // "INBOX"
extern const char* const kF2TarvoMsgFolderIdOutbox;       // "OUTBOX"
extern const char* const kF2TarvoMsgFolderIdDraft;        // "LOCAL_DRAFT"
extern const char* const kF2TarvoMsgFolderIdUnsent;       // "LOCAL_UNSENT"
extern const char* const kF2TarvoMsgFolderIdInboxTag;     // "00000001"

// The message event's flag names.
extern const char* const kF2TarvoMsgMessageEventFlagRead;        // "READ"
extern const char* const kF2TarvoMsgMessageEventFlagReplied;     // "REPLIED"
extern const char* const kF2TarvoMsgMessageEventFlagStarred;     // "STARRED"
extern const char* const kF2TarvoMsgMessageEventFlagAttachment;  // "ATTACHMENT"
extern const char* const kF2TarvoMsgMessageEventFlagZq;          // "ZQ"

class F2TarvoMsgFolderIds {
public:
    F2TarvoMsgFolderIds() = delete;
    static bool isServerMailbox(const std::string& mailboxId);
    static bool isLocalMailbox(const std::string& mailboxId);
    // 1 "INBOX", 3 "OUTBOX", 5 "LOCAL_UNSENT", 6 "LOCAL_DRAFT"; nothing for any other type.
    static std::optional<std::string> tarvoMsgMailboxIdFromKxaFolderType(int folderType);
};
