#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/chat/core/observable/RecursiveLock.h"
#include "src/shell/core/ChatUserStatus.h"

class ChatUser;

// Every chat user of a session, once per uuid, so that a status change reaches every room showing
// the user. Entries are never removed. Each operation holds the repository's recursive lock for its
// whole run (status listeners included), so the repository may be used from several threads.
class ChatUserRepository {
public:
    // A new uuid makes a user with the name, firm name and status; a known one gets the name, the
    // firm name unless it is empty (a known one is kept), and the status unless it is Unknown (its
    // listeners hear a change).
    std::shared_ptr<ChatUser> addOrUpdateWithName(int uuid, const std::string& name, const std::string& customerName,
                                                  ChatUserStatus::Value status);
    // A new uuid makes a user with the entry (not empty); a known one gets the entry, and the
    // status unless it is Unknown.
    std::shared_ptr<ChatUser> addOrUpdateWithSpdl(int uuid, const std::string& spdl, ChatUserStatus::Value status);
    // Enters the user under its uuid; a uuid already present keeps its user.
    void addUser(const std::shared_ptr<ChatUser>& user);
    // Rejects a null out-pointer ("outUser"). True and the user when the uuid is present.
    bool tryGetUser(int uuid, std::shared_ptr<const ChatUser>* outUser) const;

private:
    mutable KestrolanLP::observable::RecursiveLock mutex_;  // guards users_
    std::map<int, std::shared_ptr<ChatUser>> users_;
};
