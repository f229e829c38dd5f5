/*
 * Gives the two path types their hashes, their printable form and the sort order of messages,
 * working from their ids and owner alone, so equal paths hash alike.
 */
#include "src/mail/Message/Model/F2MessageIndexPath.h"

#include <functional>

std::size_t F2MessageIndexPath::hash() const {
    return static_cast<std::size_t>(owner_) ^ std::hash<std::string>{}(mailboxId_) ^ std::hash<std::string>{}(messageId_);
}

int F2MessageIndexPath::compare(const F2MessageIndexPath& other) const {
    // The operands are swapped so that the greater message id comes first: "b" against "a" gives
    // -1.
    if (const int byId = other.messageId_.compare(messageId_)) return byId < 0 ? -1 : 1;
    if (const int byMailbox = mailboxId_.compare(other.mailboxId_)) return byMailbox < 0 ? -1 : 1;
    if (owner_ != other.owner_) return owner_ < other.owner_ ? -1 : 1;
    return 0;
}

std::string F2MessageIndexPath::description() const {
    return std::to_string(owner_) + "." + mailboxId_ + "." + messageId_;
}

std::size_t F2MessageFolderIdPath::hash() const {
    return static_cast<std::size_t>(owner) ^ std::hash<std::string>{}(folderId);
}

std::string F2MessageFolderIdPath::description() const { return std::to_string(owner) + "." + folderId; }
