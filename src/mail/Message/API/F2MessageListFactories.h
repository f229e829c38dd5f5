#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"

class F2MessageNotifications;
class F2MessageTagsTarvoQ;
class KXATarvoPrefManager;

// What the message service needs of an account's folder list (the mail lists build the list).
// `hasPendingUpdates` changes are reported on the main thread through the observer.
class F2MessageFolderList {
public:
    virtual ~F2MessageFolderList() = default;
    virtual void start() = 0;
    virtual bool hasPendingUpdates() const = 0;
    virtual void processUpdates() = 0;
    virtual std::optional<std::size_t> indexForTagId(const std::string& tagId) const = 0;
    virtual F2MessageFolder::Ptr tagAtIndex(std::size_t index) const = 0;
    void setPendingUpdatesObserver(std::function<void()> observer) { pendingUpdatesObserver_ = std::move(observer); }

protected:
    // Called by the list after `hasPendingUpdates` changed.
    void didChangePendingUpdates() const {
        if (pendingUpdatesObserver_) pendingUpdatesObserver_();
    }

private:
    std::function<void()> pendingUpdatesObserver_;
};

// The objects of the mail lists and the mail app that the message service makes: the mail module
// registers its factories once. Unregistered (or answering none), an account has no folder list and
// the counts stay 0.
class F2MessageListFactories {
public:
    struct FolderListArguments {
        std::int32_t owner = 0;
        bool includeHidden = true, includeInbox = true, includeCategories = true;
        std::shared_ptr<F2MessageTagsTarvoQ> tagsTarvoQ;
        std::vector<F2MessageFolder::Ptr> mailboxes;
        std::shared_ptr<F2MessageNotifications> notifications;
        std::weak_ptr<KXATarvoPrefManager> prefManager;
    };
    virtual ~F2MessageListFactories() = default;
    virtual std::shared_ptr<F2MessageFolderList> makeFolderList(const FolderListArguments& arguments) = 0;

    // Process-wide: the factories every message service made afterwards uses.
    static void setShared(std::shared_ptr<F2MessageListFactories> factories);
    static std::shared_ptr<F2MessageListFactories> shared();
};
