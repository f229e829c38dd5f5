#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "src/shell/core/ChatUserStatus.h"

class IChatUserListener;

// A chat user with a presence status. Room users are held once per uuid by the user repository, so
// a status change reaches every room that shows the user. Used on the main thread.
class ChatUser {
public:
    // Rejects uuid 0 (ArgumentInvalidException "uuid").
    ChatUser(int uuid, std::string name, std::string spdl, ChatUserStatus::Value status);
    virtual ~ChatUser() = default;

    // Reject an empty name / address-book entry (ArgumentEmptyException "name" / "spdl").
    static std::shared_ptr<ChatUser> createWithName(int uuid, const std::string& name, ChatUserStatus::Value status);
    static std::shared_ptr<ChatUser> createWithSpdl(int uuid, const std::string& spdl, ChatUserStatus::Value status);

    int uuid() const { return uuid_; }
    const std::string& name() const { return name_; }
    const std::string& customerName() const { return customerName_; }
    const std::string& spdl() const { return spdl_; }
    ChatUserStatus::Value status() const { return status_; }

    void setName(const std::string& name);  // rejects an empty name; tells nobody
    void setCustomerName(const std::string& customerName) { customerName_ = customerName; }
    void setSpdl(const std::string& spdl) { spdl_ = spdl; }
    // A different value is stored, then every listener hears it; an equal one changes nothing.
    void setStatus(ChatUserStatus::Value status);

    // The listener set may change through a constant user (rooms hand users out as constant).
    void addListener(const std::shared_ptr<IChatUserListener>& listener) const { listeners_.insert(listener); }
    void removeListener(const std::shared_ptr<IChatUserListener>& listener) const { listeners_.erase(listener); }
    // Calls `function` with each listener of a copy of the set, in set order.
    void notifyListeners(const std::function<void(const std::shared_ptr<IChatUserListener>&)>& function) const;

    // Same uuid, name, address-book entry and status (the firm's name is not compared).
    bool operator==(const ChatUser& other) const;
    bool operator!=(const ChatUser& other) const { return !(*this == other); }

private:
    int uuid_;
    std::string name_;
    std::string customerName_;
    std::string spdl_;
    ChatUserStatus::Value status_;
    mutable std::set<std::shared_ptr<IChatUserListener>> listeners_;
};
