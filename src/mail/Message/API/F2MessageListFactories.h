#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"

class F2MessageBadgeNumberController;
class F2MessageFolderCountObserver;
class F2MessageMailboxTarvoQ;
class F2MessageNotifications;
class F2MessageTagsTarvoQ;
class KXATarvoPrefManager;
class MSGStatus;

// What the message service needs of an account's folder list (the mail lists build the list).
// `hasPendingUpdates` changes are reported on the main thread through the observer.
class F2MessageServiceFolderList {
public:
    virtual ~F2MessageServiceFolderList() = default;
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
// registers its factories once. Unregistered (or answering none), an account has no folder list,
// the service keeps no folder counts and no inbox status, and there is no badge controller.
class F2MessageListFactories {
public:
    // The main user's inbox status kept by the folder counts, and the badge controller over it.
    struct InboxStatus {
        std::shared_ptr<MSGStatus> msgStatus;
        std::shared_ptr<F2MessageBadgeNumberController> badgeNumberController;
    };
    struct FolderListArguments {
        std::int32_t owner = 0;
        bool includeHidden = true, includeInbox = true, includeCategories = true;
        std::shared_ptr<F2MessageTagsTarvoQ> tagsTarvoQ;
        std::vector<F2MessageFolder::Ptr> mailboxes;
        std::shared_ptr<F2MessageNotifications> notifications;
        std::weak_ptr<KXATarvoPrefManager> prefManager;
    };
    virtual ~F2MessageListFactories() = default;
    virtual std::shared_ptr<F2MessageServiceFolderList> makeFolderList(const FolderListArguments& arguments) = 0;
    // The service's one count keeper; it is given every mailbox of every account the service makes.
    virtual std::shared_ptr<F2MessageFolderCountObserver> makeFolderCountObserver(const std::shared_ptr<F2MessageNotifications>&) {
        return nullptr;
    }
    // A new status that `counts` keeps for `owner`, and the started badge controller over it and the
    // owner's inbox. `counts` and `inbox` may be none.
    virtual InboxStatus makeInboxStatus(const std::shared_ptr<F2MessageFolderCountObserver>& /*counts*/, std::int32_t /*owner*/,
                                        const std::shared_ptr<KXATarvoPrefManager>& /*prefManager*/,
                                        const std::shared_ptr<F2MessageMailboxTarvoQ>& /*inbox*/) {
        return {};
    }

    // Process-wide: the factories every message service made afterwards uses.
    static void setShared(std::shared_ptr<F2MessageListFactories> factories);
    static std::shared_ptr<F2MessageListFactories> shared();
};
