#pragma once

#include <memory>

#include "src/mail/Message/API/F2MessageListFactories.h"
#include "src/mail/lists/F2MessageFolderList.h"

// The account folder list as the message service holds it: the lists' model behind the service's
// small folder-list interface (its pending-updates flag reported through the interface's observer).
class F2MessageAccountFolderList : public F2MessageServiceFolderList {
public:
    explicit F2MessageAccountFolderList(std::shared_ptr<F2MessageFolderList> model);
    void start() override;
    bool hasPendingUpdates() const override { return model_->hasPendingUpdates(); }
    void processUpdates() override { model_->processUpdates(); }
    std::optional<std::size_t> indexForTagId(const std::string& tagId) const override;
    F2MessageFolder::Ptr tagAtIndex(std::size_t index) const override { return model_->tagAtIndex(index); }
    const std::shared_ptr<F2MessageFolderList>& model() const { return model_; }

private:
    const std::shared_ptr<F2MessageFolderList> model_;
    platform::KeyValueObservation pendingObservation_;
};

// The lists' factories for the message service: each account's folder list and the service's folder
// counts (the mail app's factories add the inbox status and the badge controller).
class F2MessageListsFactories : public F2MessageListFactories {
public:
    std::shared_ptr<F2MessageServiceFolderList> makeFolderList(const FolderListArguments& arguments) override;
    std::shared_ptr<F2MessageFolderCountObserver> makeFolderCountObserver(const std::shared_ptr<F2MessageNotifications>& notifications) override;
};
