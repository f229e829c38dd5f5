/*
 * Builds the selection screen from one filtered contact list, which the screen and the address
 * book search share, and adds a directory search when the user context has a tarvo manager. The
 * context is held weakly and looked up on each call; once it is gone, the handler is null and the
 * directory search is left out.
 */
#include "src/chat/ui/invites/F2ZQInviteSelectorFactory.h"

#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2ZQInviteSelectorFactory> F2ZQInviteSelectorFactory::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZQInviteSelectorFactory>(userContext);
}

std::shared_ptr<F2SortedContactList> F2ZQInviteSelectorFactory::createContactsForInvite(
    const std::shared_ptr<MSG::cContactHandler>& handler) {
    return F2SortedContactList::listWithContactHandler(handler, false)
        ->subsetWithFilter(F2ContactListBlockFilter([](const std::shared_ptr<const MSG::cContact>& contact) {
            // The null test binds before the conditional, so a null contact gives 0 and is
            // dropped, while a group or a service user gives 1 and stays.
            return contact && (contact->isGroup() || contact->isKestrolanUser()) ? 1 : 0;
        }));
}

std::shared_ptr<F2ContactSelectionViewController> F2ZQInviteSelectorFactory::contactSelectorForInvite(
    F2ContactSelectionViewController::ContactCallback groupCallback, F2ContactSelectionViewController::PersonCallback personCallback,
    const std::string& title) const {
    const auto context = userContext_.lock();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    const auto contacts = createContactsForInvite(handler);
    F2ContactSelectionViewController::Selectors selectors;
    // The callback is copied here because the screen needs it too. The address book search goes in
    // first, ahead of the directory.
    selectors.push_back(F2SearchableSPDLSelector::initWithSelectionCallback(groupCallback, contacts, handler, context));
    if (context && context->tarvoManager()) {
        selectors.push_back(F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            personCallback, context, F2SearchableKestrolanUserSelector::senderLookup(context->tarvoManager()->sender())));
    }
    auto screen = F2ContactSelectionViewController::initWithContacts(contacts, handler, context);
    // The callbacks are moved only now, after the selectors have taken their copies; moving them
    // earlier could hand the selectors empty functions.
    screen->setupSpdlSelectionCallback(std::move(groupCallback), std::move(personCallback), std::move(selectors));
    screen->setTitle(title);
    return screen;
}
