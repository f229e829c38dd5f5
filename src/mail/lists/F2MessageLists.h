#pragma once

#include <cstdint>
#include <memory>

#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/lists/F2VirtualList.h"

class F2MessageService;

// What the message service hands out of the lists, over the filter owner's account (made on first
// use): a sliding-window list with device fetchers over the account's mailboxes and server searches
// over the service's sender; a folder list for a screen's folder filter; the service's counts. (The
// account's own folder list and the counts are the service's, made by F2MessageListsFactories.)
namespace F2MessageLists {
F2VirtualList::Ptr virtualListForFilter(F2MessageService& service, F2MessageFilter::Ptr filter);
std::shared_ptr<F2MessageFolderList> folderListForFilter(F2MessageService& service, const F2MessageFolderFilter& filter);
// The service's count observer (none without the lists' factories), counting every mailbox of the
// owner's account, which is made on first use. Main thread.
std::shared_ptr<F2MessageFolderCountObserver> folderCountObserver(F2MessageService& service, std::int32_t owner);
}  // namespace F2MessageLists
