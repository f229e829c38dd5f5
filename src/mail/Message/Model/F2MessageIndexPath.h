#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The address of a folder: a folder id (a mailbox id, a tag id, or the inbox tag "00000001") of
// an owner. The key of folders everywhere in the store. A value.
struct F2MessageFolderIdPath {
    std::string folderId;
    std::int32_t owner = 0;
    static F2MessageFolderIdPath folderIdPathForFolderId(std::string folderId, std::int32_t owner) {
        return {std::move(folderId), owner};
    }
    bool operator==(const F2MessageFolderIdPath&) const = default;
    std::size_t hash() const;
    std::string description() const;  // "<owner>.<folder id>"
};

struct F2MessageFolderIdPathHash {
    std::size_t operator()(const F2MessageFolderIdPath& path) const { return path.hash(); }
};

// The address of one message: its mailbox owner, mailbox id and message id. A value: copies are
// equal, and it crosses threads freely.
class F2MessageIndexPath {
public:
    F2MessageIndexPath() = default;
    F2MessageIndexPath(std::string messageId, std::string mailboxId, std::int32_t owner)
        : owner_(owner), mailboxId_(std::move(mailboxId)), messageId_(std::move(messageId)) {}
    static F2MessageIndexPath messageIndexPathForMessageId(std::string messageId, std::string mailboxId,
                                                           std::int32_t owner) {
        return F2MessageIndexPath(std::move(messageId), std::move(mailboxId), owner);
    }
    static F2MessageIndexPath messageIndexPathForMessageId(std::string messageId, const F2MessageFolderIdPath& mailbox) {
        return F2MessageIndexPath(std::move(messageId), mailbox.folderId, mailbox.owner);
    }

    std::int32_t owner() const { return owner_; }
    const std::string& mailboxId() const { return mailboxId_; }
    const std::string& messageId() const { return messageId_; }
    F2MessageFolderIdPath mailboxIdPath() const { return {mailboxId_, owner_}; }

    bool operator==(const F2MessageIndexPath& other) const = default;
    std::size_t hash() const;
    // Message ids in reverse text order, then mailbox ids, then owners, both ascending: negative
    // when this path comes first.
    int compare(const F2MessageIndexPath& other) const;
    // "<owner>.<mailbox id>.<message id>"
    std::string description() const;

private:
    std::int32_t owner_ = 0;
    std::string mailboxId_;
    std::string messageId_;
};

struct F2MessageIndexPathHash {
    std::size_t operator()(const F2MessageIndexPath& path) const { return path.hash(); }
};
