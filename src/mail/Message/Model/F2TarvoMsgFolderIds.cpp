/*
 * Defines the mailbox ids and flag names as text, sorts mailbox ids into server and device ones,
 * and maps numeric folder types to ids. Matching is exact, case included, and an id of neither
 * group, such as the inbox tag, gets false from both tests.
 */
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

const char* const kF2TarvoMsgFolderIdAllIncoming = "INBOX";
const char* const kF2TarvoMsgFolderIdOutbox = "OUTBOX";
const char* const kF2TarvoMsgFolderIdDraft = "LOCAL_DRAFT";
const char* const kF2TarvoMsgFolderIdUnsent = "LOCAL_UNSENT";
const char* const kF2TarvoMsgFolderIdInboxTag = "00000001";

const char* const kF2TarvoMsgMessageEventFlagRead = "READ";
const char* const kF2TarvoMsgMessageEventFlagReplied = "REPLIED";
const char* const kF2TarvoMsgMessageEventFlagStarred = "STARRED";
const char* const kF2TarvoMsgMessageEventFlagAttachment = "ATTACHMENT";
const char* const kF2TarvoMsgMessageEventFlagZq = "ZQ";

bool F2TarvoMsgFolderIds::isServerMailbox(const std::string& mailboxId) {
    // The std::string operand makes == compare the characters, not the pointers.
    return mailboxId == kF2TarvoMsgFolderIdAllIncoming || mailboxId == kF2TarvoMsgFolderIdOutbox;
}

bool F2TarvoMsgFolderIds::isLocalMailbox(const std::string& mailboxId) {
    return mailboxId == kF2TarvoMsgFolderIdDraft || mailboxId == kF2TarvoMsgFolderIdUnsent;
}

std::optional<std::string> F2TarvoMsgFolderIds::tarvoMsgMailboxIdFromKxaFolderType(int folderType) {
    switch (folderType) {
        case 1: return std::string(kF2TarvoMsgFolderIdAllIncoming);
        case 3: return std::string(kF2TarvoMsgFolderIdOutbox);
        case 5: return std::string(kF2TarvoMsgFolderIdUnsent);
        case 6: return std::string(kF2TarvoMsgFolderIdDraft);
        // Types such as 2 and 4 end here, so callers must test the result before using it.
        default: return std::nullopt;
    }
}
