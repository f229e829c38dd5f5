/*
 * Makes message lists and folder lists and hands out the folder counts, each for one owner. Every
 * function asks the service for that owner's account first, then gathers what the new object needs
 * from the account and the service. A missing account, settings or transport becomes an empty,
 * default or null part, so a list is still made; only a null message filter gives no list.
 */
#include "src/mail/lists/F2MessageLists.h"

#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/lists/F2MessageSenderSearchTransport.h"

namespace F2MessageLists {

F2VirtualList::Ptr virtualListForFilter(F2MessageService& service, F2MessageFilter::Ptr filter) {
    if (!filter) return nullptr;
    const auto account = service.findOrCreateAccountForOwner(filter->owner());
    const auto settings = service.settings() ? F2VirtualListSettings::fromSettingsModel(*service.settings()) : F2VirtualListSettings{};
    F2VirtualList::Fetchers fetchers;
    // Without a transport serverSearch stays unset.
    if (service.transport()) {
        // The list's maker keeps the transport form alive; each search holds it weakly.
        auto transport = std::make_shared<F2MessageSenderSearchTransport>(service.transport());
        fetchers.serverSearch = [transport](F2MessageFilter::ConstPtr f) -> F2MessageFetcher::Ptr {
            return F2MessageSearchFetcher::fetcherWithFilter(std::move(f), transport);
        };
    }
    // The filter is given away here, so whatever is needed from it, such as the owner, must be
    // read earlier.
    return F2VirtualList::create(std::move(filter), settings, account ? account->mailboxTarvoQs : F2MailboxTarvoQs{}, service.notifications(),
                                 std::move(fetchers));
}

std::shared_ptr<F2MessageFolderList> folderListForFilter(F2MessageService& service, const F2MessageFolderFilter& filter) {
    const auto account = service.findOrCreateAccountForOwner(filter.owner);
    auto store = service.settings() ? F2MessageFolderOrderStore::preferenceStore(service.settings()->prefManager()) : nullptr;
    // The list is returned without start() having been called, which is left to the caller.
    return std::make_shared<F2MessageFolderList>(filter, account ? account->tagsTarvoQ : nullptr,
                                                 account ? account->mailboxes : std::vector<F2MessageFolder::Ptr>{}, service.notifications(),
                                                 std::move(store));
}

std::shared_ptr<F2MessageFolderCountObserver> folderCountObserver(F2MessageService& service, std::int32_t owner) {
    // Making the owner's account starts the service's counts on its mailboxes.
    service.findOrCreateAccountForOwner(owner);
    return service.folderCountObserver();
}

}  // namespace F2MessageLists
