#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageIndexPath.h"

// The one folder model: a mailbox ("INBOX", "OUTBOX", "LOCAL_DRAFT", "LOCAL_UNSENT"), a tag of
// the "TAGS" queue (a folder or a category of the inbox), or the inbox tag "00000001". Equal by
// address; the JSON takes no part. Immutable; readers check each member's type.
class F2MessageFolder {
public:
    using Ptr = std::shared_ptr<const F2MessageFolder>;

    static Ptr tagWithIdPath(const F2MessageFolderIdPath& path, const Json::Value& json);
    // Named from the known mailbox names ("All Incoming", "Sent", "Drafts", "Unsent"), else by its id.
    static Ptr mailboxWithIdPath(const F2MessageFolderIdPath& path);
    static Ptr inboxTagForOwner(std::int32_t owner);
    // The inbox tag, a known mailbox, else none (a tag cannot be made from its address alone).
    static Ptr folderWithIdPath(const F2MessageFolderIdPath& path);

    F2MessageFolder(Json::Value json, std::string mailboxId, F2MessageFolderIdPath idPath);

    Ptr folderWithNewName(const std::string& name) const;

    const F2MessageFolderIdPath& idPath() const { return idPath_; }
    const std::string& folderId() const { return idPath_.folderId; }
    const std::string& mailboxId() const { return mailboxId_; }
    const Json::Value& json() const { return json_; }
    std::string name() const;
    bool visible() const;      // false only for a boolean false
    std::int64_t order() const;  // 0 unless a number
    bool category() const;     // a non-zero number

    bool operator==(const F2MessageFolder& other) const { return idPath_ == other.idPath_; }
    std::size_t hash() const { return idPath_.hash(); }
    std::string description() const;

    const std::string& idForTarvoQ() const { return folderId(); }
    std::string enrichmentForTarvoQ() const;

private:
    const Json::Value json_;
    const std::string mailboxId_;
    const F2MessageFolderIdPath idPath_;
};
