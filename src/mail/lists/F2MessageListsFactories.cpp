/*
 * Puts a folder list model behind the interface the message service uses, and makes the service's
 * count observer. The adapter forwards calls to the model and passes on changes of its
 * "hasPendingUpdates" key.
 */
#include "src/mail/lists/F2MessageListsFactories.h"

#include "src/mail/lists/F2MessageFolderCountObserver.h"

F2MessageAccountFolderList::F2MessageAccountFolderList(std::shared_ptr<F2MessageFolderList> model) : model_(std::move(model)) {
    // The callback holds a plain this, so the observation must not outlive the adapter. As a
    // member declared after model_, it is destroyed before the adapter lets go of the model.
    pendingObservation_ = model_->keyValueObservable().observe("hasPendingUpdates", [this](const platform::KeyValueChange&) {
        didChangePendingUpdates();
    });
}

void F2MessageAccountFolderList::start() { model_->start(); }

std::optional<std::size_t> F2MessageAccountFolderList::indexForTagId(const std::string& tagId) const {
    const auto index = model_->indexForTagId(tagId);
    // The model reports an unknown tag as 2147483647; turning that into std::nullopt keeps callers
    // from using it as an index.
    if (index == F2MessageFolderList::kNotFound) return std::nullopt;
    return index;
}

std::shared_ptr<F2MessageServiceFolderList> F2MessageListsFactories::makeFolderList(const FolderListArguments& arguments) {
    F2MessageFolderFilter filter;
    filter.owner = arguments.owner;
    filter.includeHidden = arguments.includeHidden;
    filter.includeInbox = arguments.includeInbox;
    filter.includeCategories = arguments.includeCategories;
    // The account's list keeps the preference only to clear it; it never loads a custom order.
    auto model = std::make_shared<F2MessageFolderList>(filter, arguments.tagsTarvoQ, arguments.mailboxes, arguments.notifications,
                                                            F2MessageFolderOrderStore::preferenceStore(arguments.prefManager));
    return std::make_shared<F2MessageAccountFolderList>(std::move(model));
}

std::shared_ptr<F2MessageFolderCountObserver> F2MessageListsFactories::makeFolderCountObserver(
    const std::shared_ptr<F2MessageNotifications>& notifications) {
    return F2MessageFolderCountObserver::create(notifications);
}
